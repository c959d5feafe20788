#pragma once
// Where the font files are looked for: the program's own folder first, so that users can drop files of
// their own beside it, then the folder an installed copy keeps them in (../share/tavelin/fonts).

#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

namespace tavelin {

// The installed font folder, relative to the folder of the programs.
inline constexpr std::string_view kInstalledFontFolder = "../share/tavelin/fonts";

// The folders to search, in order, for a program in programFolder.
std::vector<std::filesystem::path> FontFolders(const std::filesystem::path &programFolder);

// The first of folders that holds the file fileName (UTF-8); the first folder when none does, so that a
// missing file is reported where users put their own. folders must not be empty.
std::filesystem::path FindFontFolder(std::span<const std::filesystem::path> folders, std::string_view fileName);

} // namespace tavelin
