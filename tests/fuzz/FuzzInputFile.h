#pragma once
// Readers that take a file name get the fuzz input as a file: one scratch folder per
// process, the input rewritten under the given name for each run.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace zandrel::fuzz {

struct TScratchFolder {
    TScratchFolder() { std::filesystem::create_directories(Path); }
    ~TScratchFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(Path, error);
    }
    const std::filesystem::path Path =
        std::filesystem::temp_directory_path() / ("zandrel-fuzz-" + std::to_string(::getpid()));
};

// Removed when the process ends.
inline const std::filesystem::path& ScratchFolder()
{
    static const TScratchFolder folder;
    return folder.Path;
}

inline std::string InputFile(const uint8_t* data, size_t size, const std::string& name)
{
    const std::filesystem::path path = ScratchFolder() / name;
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                   static_cast<std::streamsize>(size));
    return path.string();
}

inline std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace zandrel::fuzz
