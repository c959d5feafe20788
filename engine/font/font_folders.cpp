/*
 * Builds the font search path and picks the first folder holding a given file.
 */
#include "font/font_folders.h"

namespace tavelin {

std::vector<std::filesystem::path> FontFolders(const std::filesystem::path &programFolder) {
    return {programFolder, (programFolder / kInstalledFontFolder).lexically_normal()};
}

std::filesystem::path FindFontFolder(std::span<const std::filesystem::path> folders, std::string_view fileName) {
    for (const auto &folder : folders) {
        std::error_code error;
        // With the error code, a folder that cannot be examined counts as a miss instead of
        // throwing.
        if (std::filesystem::is_regular_file(folder / std::string(fileName), error)) // names are UTF-8 on disk
            return folder;
    }
    return folders.front();
}

} // namespace tavelin
