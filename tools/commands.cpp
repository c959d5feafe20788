#include "commands.h"

namespace tavelin::cli {

std::span<const Command> Commands() {
    static const Command commands[] = {
        {kExportCommand, RunExport},
        {kPictureCommand, RunPicture},
        {kMkfontCommand, RunMkfont},
    };
    return commands;
}

} // namespace tavelin::cli
