/*
 * Pairs each command's spec with the function that runs it.
 */
#include "commands.h"

namespace tavelin::cli {

std::span<const Command> Commands() {
    // Static because the returned span still points into the array after the call.
    static const Command commands[] = {
        {kExportCommand, RunExport}, {kPictureCommand, RunPicture}, {kMkfontCommand, HandOverToMkfont},
        {kTableCommand, RunTable},   {kFlashCommand, RunFlash},     {kDecodeCommand, RunDecode},
        {kRenderCommand, RunRender}, {kCheckCommand, RunCheck},
    };
    return commands;
}

} // namespace tavelin::cli
