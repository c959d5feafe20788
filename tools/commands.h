#pragma once
// The commands of tavelin-cli; each takes the arguments after its name and returns the exit status.

#include <span>
#include <string>

#include "cli_support.h"

namespace tavelin::cli {

int RunExport(std::span<const std::string> args);
int RunPicture(std::span<const std::string> args);
int RunMkfont(std::span<const std::string> args); // in tavelin-mkfont only
// "tavelin-cli mkfont": runs tavelin-mkfont from the program's folder with the same arguments.
int HandOverToMkfont(std::span<const std::string> args);
int RunTable(std::span<const std::string> args);
int RunFlash(std::span<const std::string> args);
int RunDecode(std::span<const std::string> args);
int RunRender(std::span<const std::string> args);
int RunCheck(std::span<const std::string> args);

extern const CommandSpec kExportCommand;
extern const CommandSpec kPictureCommand;
extern const CommandSpec kMkfontCommand;
extern const CommandSpec kTableCommand;
extern const CommandSpec kFlashCommand;
extern const CommandSpec kDecodeCommand;
extern const CommandSpec kRenderCommand;
extern const CommandSpec kCheckCommand;

struct Command {
    const CommandSpec &spec;
    int (*run)(std::span<const std::string> args);
};

// Every command, in the order --help lists them.
std::span<const Command> Commands();

} // namespace tavelin::cli
