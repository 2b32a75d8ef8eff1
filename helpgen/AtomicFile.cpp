#include "helpgen/AtomicFile.h"

#include "helpgen/Paths.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace zandrel::helpgen {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view TemporaryMark = ".tmp";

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

bool IsDigits(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The writer's process id from a temporary name of ours for this target
// ("<target>.tmp<pid>-<attempt>"), or 0 when the name is not one.
pid_t WriterOf(std::string_view name, std::string_view targetName)
{
    if (name.substr(0, targetName.size()) != targetName)
        return 0;
    name.remove_prefix(targetName.size());
    if (name.substr(0, TemporaryMark.size()) != TemporaryMark)
        return 0;
    name.remove_prefix(TemporaryMark.size());
    const size_t dash = name.find('-');
    if (dash == std::string_view::npos || dash > 9 || !IsDigits(name.substr(0, dash)) || !IsDigits(name.substr(dash + 1)))
        return 0;
    return static_cast<pid_t>(std::stol(std::string(name.substr(0, dash))));
}

bool IsGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

// A writer killed between writing and renaming leaves its temporary file; the next
// write of the same target removes those whose writer no longer runs.
void RemoveStaleTemporaries(const fs::path& target)
{
    const std::string targetName = target.filename().string();
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const pid_t writer = WriterOf(it->path().filename().string(), targetName);
        if (writer > 0 && writer != ::getpid() && IsGone(writer))
            fs::remove(it->path(), error);
    }
}

// Tries fresh temporary names beside the target until create takes one; create
// returns false with errno set. False, with name empty, when none could be taken.
template <typename Create>
bool TakeTemporaryName(const std::string& target, std::string& name, Create create)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + std::string(TemporaryMark) + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        if (create(name))
            return true;
        if (errno != EEXIST)
            break;
    }
    name.clear();
    return false;
}

// The bytes in a file without a name until they are all written, so a writer killed
// while writing leaves nothing; false where the file system has no such files.
bool WriteUnnamed(const std::string& target, std::string_view bytes, std::string& temporary)
{
    const fs::path folder = fs::path(target).has_parent_path() ? fs::path(target).parent_path() : fs::path(".");
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    const bool linked = WriteAll(fd, bytes) && TakeTemporaryName(target, temporary, [&](const std::string& name) {
        return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
    });
    if (::close(fd) == 0 && linked)
        return true;
    if (linked)
        std::remove(temporary.c_str());
    temporary.clear();
    return false;
}

bool WriteNamed(const std::string& target, std::string_view bytes, std::string& temporary)
{
    int fd = -1;
    if (!TakeTemporaryName(target, temporary, [&](const std::string& name) {
            fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            return fd >= 0;
        }))
        return false;
    const bool written = WriteAll(fd, bytes);
    return ::close(fd) == 0 && written;
}

} // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes)
{
    const auto target = NativePath(path);
    if (!target || target->empty())
        return false;
    RemoveStaleTemporaries(*target);
    std::string temporary;
    if ((WriteUnnamed(*target, bytes, temporary) || WriteNamed(*target, bytes, temporary)) &&
        std::rename(temporary.c_str(), target->c_str()) == 0)
        return true;
    if (!temporary.empty())
        std::remove(temporary.c_str());
    return false;
}

} // namespace zandrel::helpgen
