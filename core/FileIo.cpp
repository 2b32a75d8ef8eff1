#include "core/FileIo.h"

#include "core/Text.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

namespace zandrel {

std::string ReadFileBytes(const std::filesystem::path& path)
{
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        throw std::runtime_error("Cannot open file " + path.string());
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("Cannot open file " + path.string());
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> ReadFileLines(const std::filesystem::path& path)
{
    return SplitLines(ReadFileBytes(path));
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes)
{
    const std::filesystem::path temporary =
        path.string() + ".tmp" + std::to_string(static_cast<long>(getpid()));
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            std::remove(temporary.c_str());
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

} // namespace zandrel
