#pragma once
// The commands of tavelin-cli; each takes the arguments after its name and returns the exit status.

#include <span>
#include <string>

namespace tavelin::cli {

int RunExport(std::span<const std::string> args);
int RunPicture(std::span<const std::string> args);
int RunMkfont(std::span<const std::string> args);

} // namespace tavelin::cli
