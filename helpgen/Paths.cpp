/*
 * Path helpers that work on strings only and never touch the file system; "\" and "/" both count
 * as separators.
 */
#include "helpgen/Paths.h"

#include <algorithm>

namespace zandrel::helpgen {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool HasParentComponent(std::string_view path)
{
    size_t start = 0;
    // The "<=" also visits the empty component after a trailing separator; setting start to end +
    // 1 past the last component ends the loop.
    while (start <= path.size()) {
        size_t end = start;
        while (end < path.size() && !IsSeparator(path[end]))
            ++end;
        // "a\\..\\b" splits into "a", "..", "b" and is caught at the second component; "..x" is
        // not caught.
        if (path.substr(start, end - start) == "..")
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace

std::string BaseDir(std::string_view programPath)
{
    // A "\" anywhere wins even when a "/" comes after it: "c:\\x/y" gives "c:\\".
    size_t last = programPath.rfind('\\');
    if (last == std::string_view::npos)
        last = programPath.rfind('/');
    if (last == std::string_view::npos)
        return {};
    return std::string(programPath.substr(0, last + 1));
}

bool IsAbsolutePath(std::string_view path)
{
    // Two characters are never absolute, so "c:" is joined to baseDir.
    return path.size() >= 3 && (path[1] == ':' || IsSeparator(path[0]));
}

std::string ResolvePath(std::string_view baseDir, std::string_view path)
{
    if (IsAbsolutePath(path))
        return std::string(path);
    return std::string(baseDir) + std::string(path);
}

std::string JoinPath(std::string_view folder, std::string_view name)
{
    if (folder.empty())
        return std::string(name);
    return std::string(folder) + "/" + std::string(name);
}

std::string RelativeToFolder(std::string_view folder, std::string_view path)
{
    // This is a plain character prefix test: folder "/a" also matches "/ab/c" and leaves "b/c".
    if (folder.empty() || path.substr(0, folder.size()) != folder)
        return std::string(path);
    path.remove_prefix(folder.size());
    while (!path.empty() && IsSeparator(path.front()))
        path.remove_prefix(1);
    return std::string(path);
}

bool StaysInsideFolder(std::string_view path)
{
    if (!path.empty() && IsSeparator(path[0]))
        return false;
    // A drive is refused here at any length, unlike IsAbsolutePath, which needs 3 characters.
    if (path.size() >= 2 && path[1] == ':')
        return false;
    return !HasParentComponent(path);
}

std::optional<std::string> NativePath(std::string_view path)
{
    if (path.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::string native(path);
    std::replace(native.begin(), native.end(), '\\', '/');
    return native;
}

} // namespace zandrel::helpgen
