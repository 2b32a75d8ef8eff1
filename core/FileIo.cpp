#include "core/FileIo.h"

#include "core/Text.h"

#include <cerrno>
#include <cstdint>
#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace zandrel {
namespace {

struct TKindLimit {
    std::uintmax_t Bytes;
    const char* What;
};

constexpr std::uintmax_t MB = 1024 * 1024;

// A program can hold 50 banks of 1,000 instructions; sources and compiled files get
// room for generous comments and header lines on top of that.
constexpr TKindLimit KindLimit(TFileKind kind)
{
    switch (kind) {
    case TFileKind::Source: return {16 * MB, "a program source"};
    case TFileKind::Compiled: return {16 * MB, "a compiled program"};
    case TFileKind::OptionSet: return {1 * MB, "an option set"};
    case TFileKind::ProgramList: return {1 * MB, "a program list"};
    case TFileKind::StartPositions: return {1 * MB, "a start position file"};
    case TFileKind::Journal: return {512 * MB, "a tournament journal"};
    case TFileKind::Replay: return {512 * MB, "a replay"};
    case TFileKind::Text: return {16 * MB, "a text file"};
    }
    return {0, "a file"};
}

[[noreturn]] void Refuse(const std::filesystem::path& path, const std::string& reason)
{
    throw std::runtime_error("Cannot open file " + path.string() + (reason.empty() ? "" : ": " + reason));
}

[[noreturn]] void RefuseTooLarge(const std::filesystem::path& path, TFileKind kind)
{
    const TKindLimit limit = KindLimit(kind);
    Refuse(path, "larger than " + std::to_string(limit.Bytes / MB) + " MB, the limit for " + limit.What);
}

std::string FileTypeReason(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder, not a file";
    if (S_ISFIFO(mode) || S_ISSOCK(mode))
        return "a pipe, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device, not a file";
    return "not a regular file";
}

// Closes the descriptor however the read ends.
struct TDescriptor {
    int Fd;
    ~TDescriptor() { ::close(Fd); }
};

} // namespace

TFileKind ProgramFileKind(const std::filesystem::path& path)
{
    return EqualsNoCase(path.extension().string(), ".zbi") ? TFileKind::Compiled : TFileKind::Source;
}

std::uintmax_t MaxFileBytes(TFileKind kind)
{
    return KindLimit(kind).Bytes;
}

std::string ReadFileBytes(const std::filesystem::path& path, TFileKind kind)
{
    // Non-blocking, so that opening a pipe without a writer returns at once; the
    // type check below refuses it before anything is read.
    const TDescriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.Fd < 0)
        Refuse(path, "");
    struct stat info {};
    if (::fstat(file.Fd, &info) != 0)
        Refuse(path, "");
    if (!S_ISREG(info.st_mode))
        Refuse(path, FileTypeReason(info.st_mode));
    const std::uintmax_t limit = MaxFileBytes(kind);
    if (static_cast<std::uintmax_t>(info.st_size) > limit)
        RefuseTooLarge(path, kind);
    // The file may grow while it is read: reading stops one byte past the limit.
    std::string bytes;
    bytes.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    while (bytes.size() <= limit) {
        const ssize_t got = ::read(file.Fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            Refuse(path, "");
        if (got == 0)
            return bytes;
        bytes.append(buffer, static_cast<size_t>(got));
    }
    RefuseTooLarge(path, kind);
}

std::vector<std::string> ReadFileLines(const std::filesystem::path& path, TFileKind kind)
{
    return SplitLines(ReadFileBytes(path, kind));
}

namespace {

std::string TemporaryPrefix(const std::filesystem::path& path)
{
    return path.filename().string() + ".tmp";
}

std::filesystem::path NamedTemporary(const std::filesystem::path& path)
{
    return path.string() + ".tmp" + std::to_string(static_cast<long>(::getpid()));
}

// A writer killed between naming its temporary and renaming it leaves "<target>.tmp<pid>"
// behind; the next write of the target removes those whose writer is gone.
void RemoveStaleTemporaries(const std::filesystem::path& path)
{
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    const std::string prefix = TemporaryPrefix(path);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= prefix.size() || name.size() > prefix.size() + 10 ||
            name.compare(0, prefix.size(), prefix) != 0 ||
            name.find_first_not_of("0123456789", prefix.size()) != std::string::npos)
            continue;
        const long long writer = std::stoll(name.substr(prefix.size()));
        if (writer > 0 && writer <= INT32_MAX && ::kill(static_cast<pid_t>(writer), 0) != 0 && errno == ESRCH)
            std::filesystem::remove(entry.path(), error);
    }
}

// Puts the complete temporary in the target's place, or removes it.
bool RenameOrRemove(const std::filesystem::path& temporary, const std::filesystem::path& path)
{
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (!error)
        return true;
    std::filesystem::remove(temporary, error);
    return false;
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Where the file system allows it, the bytes go to a file without a name, so a writer
// killed before it is done leaves nothing; the file is then linked in under the
// temporary name, or straight under the target's when there is none yet.
bool WriteUnnamed(const std::filesystem::path& path, std::string_view bytes, bool& unsupported)
{
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    unsupported = fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL);
    if (fd < 0)
        return false;
    const TDescriptor file{fd};
    if (!WriteAll(file.Fd, bytes))
        return false;
    const std::string self = "/proc/self/fd/" + std::to_string(file.Fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    if (errno != EEXIST) {
        unsupported = errno == ENOENT; // no /proc to link the file by
        return false;
    }
    const std::filesystem::path temporary = NamedTemporary(path);
    std::error_code error;
    std::filesystem::remove(temporary, error);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) != 0)
        return false;
    return RenameOrRemove(temporary, path);
}

bool WriteNamed(const std::filesystem::path& path, std::string_view bytes)
{
    const std::filesystem::path temporary = NamedTemporary(path);
    bool written = false;
    {
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0)
            return false;
        const TDescriptor file{fd};
        written = WriteAll(file.Fd, bytes);
    }
    if (written)
        return RenameOrRemove(temporary, path);
    std::error_code error;
    std::filesystem::remove(temporary, error);
    return false;
}

} // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes)
{
    RemoveStaleTemporaries(path);
    bool unsupported = false;
    return WriteUnnamed(path, bytes, unsupported) || (unsupported && WriteNamed(path, bytes));
}

} // namespace zandrel
