#pragma once
// The TEXT of a command: its argument, or a file or standard input for texts longer than a command
// line may be (a whole character set, a firmware's strings).

#include <optional>
#include <string>

#include "cli_support.h"

namespace tavelin::cli {

inline constexpr OptionSpec kTextFileOption{
    "--text-file", "FILE",
    "read TEXT from FILE instead, UTF-8, - for standard input; line ends are not part of the text", "",
    "--text-file strings.txt"};

// The one TEXT argument, or the text of --text-file; "-" for either reads standard input. Nothing
// (after a message) when both or neither are given, or the file cannot be read.
std::optional<std::string> ReadText(const ParsedArgs &args, const CommandSpec &command, int &exitStatus);

} // namespace tavelin::cli
