#pragma once
// Reading a whole input file for a parser: only a regular file (a folder or a FIFO is refused before it
// is opened), and never more than a stated limit, so that /dev/zero or a huge file cannot take all memory.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tavelin {

struct InputLimit {
    std::size_t bytes;
    std::string_view what; // "a glyph array text", for the message
};

// The bytes of path, or nothing with the reason in error: "d is a folder, not a file", "f is larger
// than 8 MiB, the limit of a glyph array text", "cannot read f: No such file or directory".
std::optional<std::string> ReadInputFile(const std::filesystem::path &path, InputLimit limit, std::string &error);

// The same for an open descriptor (standard input), named name in messages; any kind of file is read.
std::optional<std::string> ReadInputDescriptor(int fd, std::string_view name, InputLimit limit, std::string &error);

// "8 MiB" or "512 bytes".
std::string SizeText(std::size_t bytes);

} // namespace tavelin
