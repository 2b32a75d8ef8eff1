#include "helpgen/AtomicFile.h"

#include "helpgen/Paths.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace zandrel::helpgen {
namespace {

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// A new file named after the target; -1 when none can be created.
int CreateSibling(const std::string& target, std::string& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes)
{
    const auto target = NativePath(path);
    if (!target || target->empty())
        return false;
    std::string temporary;
    const int fd = CreateSibling(*target, temporary);
    if (fd < 0)
        return false;
    const bool written = WriteAll(fd, bytes);
    const bool closed = ::close(fd) == 0;
    if (written && closed && std::rename(temporary.c_str(), target->c_str()) == 0)
        return true;
    std::remove(temporary.c_str());
    return false;
}

} // namespace zandrel::helpgen
