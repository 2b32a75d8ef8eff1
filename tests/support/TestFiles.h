#pragma once
// Files of the tests: a scratch folder per test, a scratch file name per process, and a
// file read whole.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace zandrel::test {

// The file's bytes; "" when it cannot be read.
inline std::string ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A path in the temporary folder that no other test process uses; nothing removes it.
inline std::string ScratchFile(const std::string& name)
{
    return (std::filesystem::temp_directory_path() / ("zandrel-" + std::to_string(::getpid()) + "-" + name)).string();
}

// A fresh folder of its own, made anywhere (in a test, or once for a suite) and removed
// with everything in it afterwards, read-only entries included.
class TScratchDir {
public:
    TScratchDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zandrel-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a scratch folder");
        Path = pattern;
    }
    ~TScratchDir()
    {
        std::error_code error;
        std::filesystem::permissions(Path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, error);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Path, error))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, error);
        std::filesystem::remove_all(Path, error);
    }
    TScratchDir(const TScratchDir&) = delete;
    TScratchDir& operator=(const TScratchDir&) = delete;

    std::filesystem::path File(const std::string& name) const { return Path / name; }

    std::filesystem::path Write(const std::string& name, const std::string& contents) const
    {
        std::ofstream(File(name), std::ios::binary) << contents;
        return File(name);
    }

    std::filesystem::path Path;
};

} // namespace zandrel::test
