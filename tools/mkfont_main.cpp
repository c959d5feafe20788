// tavelin-mkfont: the font builder as a program of its own, so that tavelin-cli's other commands
// start without loading FreeType, OpenCC and their libraries. "tavelin-cli mkfont" hands over to it.
#include <string>
#include <vector>

#include "commands.h"

int main(int argc, char **argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return tavelin::cli::CloseStandardOutput(tavelin::cli::RunMkfont(args));
}
