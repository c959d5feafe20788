#pragma once
// The manual pages tavelin-cli(1) and tavelin(1) and the bash completion of tavelin-cli, made from the
// same command tables as --help, so that none of them can fall behind a new command or option.

#include <span>
#include <string>

#include "commands.h"

namespace tavelin::cli {

// tavelin-cli(1) in man(7) roff: every command with every option, the font files, exit statuses, examples.
std::string CliManualPage(std::span<const Command> commands);

// tavelin(1): the window program, which takes no options.
std::string ProgramManualPage();

// A bash completion script for tavelin-cli: commands, each command's options, and the values of
// options that take a folder, a file or one of a few words.
std::string BashCompletion(std::span<const Command> commands);

} // namespace tavelin::cli
