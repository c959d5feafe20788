#pragma once
// The commands of tavelin-cli; each takes the arguments after its name and returns the exit status.

#include <span>
#include <string>

#include "cli_support.h"

namespace tavelin::cli {

int RunExport(std::span<const std::string> args);
int RunPicture(std::span<const std::string> args);
int RunMkfont(std::span<const std::string> args);

extern const CommandSpec kExportCommand;
extern const CommandSpec kPictureCommand;
extern const CommandSpec kMkfontCommand;

struct Command {
    const CommandSpec &spec;
    int (*run)(std::span<const std::string> args);
};

// Every command, in the order --help lists them.
std::span<const Command> Commands();

} // namespace tavelin::cli
