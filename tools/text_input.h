#pragma once
// The TEXT of a command: its argument, or a file or standard input for texts longer than a command
// line may be (a whole character set, a firmware's strings).

#include <optional>
#include <string>

#include "cli_support.h"
#include "io/input_file.h"

namespace tavelin::cli {

inline constexpr OptionSpec kTextFileOption{
    "--text-file", "FILE",
    "read TEXT from FILE instead, UTF-8, - for standard input; line ends are not part of the text", "",
    "--text-file strings.txt"};

// How much of each kind of input is read before it is refused as too large: well above any real one.
inline constexpr InputLimit kTextLimit{64u << 20, "a text"};
inline constexpr InputLimit kArrayLimit{8u << 20, "a glyph array text"};
inline constexpr InputLimit kImageLimit{64u << 20, "a flash image"};

// The bytes of an input file, or of standard input for "-"; nothing after a message naming the file
// and why (missing, a folder, not a regular file, larger than limit), with kExitNoInput in exitStatus.
std::optional<std::string> ReadInput(std::string_view path, InputLimit limit, int &exitStatus);

// The one TEXT argument, or the text of --text-file; "-" for either reads standard input. Nothing
// (after a message) when both or neither are given, or the file cannot be read.
std::optional<std::string> ReadText(const ParsedArgs &args, const CommandSpec &command, int &exitStatus);

} // namespace tavelin::cli
