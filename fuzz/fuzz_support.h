#pragma once
// What the fuzz targets share: a scratch folder of their own and a check that stops on a finding.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

namespace tavelin::fuzz {

// A folder for the files a target writes, made once per process and removed at its exit.
inline const std::filesystem::path &ScratchFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavelin-fuzz-XXXXXX").string();
        std::filesystem::path made = ::mkdtemp(pattern.data());
        static std::filesystem::path removeAtExit;
        removeAtExit = made;
        std::atexit([] {
            std::error_code error;
            std::filesystem::remove_all(removeAtExit, error);
        });
        return made;
    }();
    return folder;
}

inline void WriteBytes(const std::filesystem::path &path, std::string_view bytes) {
    FILE *file = std::fopen(path.c_str(), "wb");
    if (!file)
        std::abort();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// A broken promise of the code under test: report it and abort, so that libFuzzer keeps the input.
inline void Check(bool holds, const char *what) {
    if (!holds) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

} // namespace tavelin::fuzz
