#pragma once
// Where zco2html finds its files: everything relative is taken from the folder of
// the program itself, not from the working folder of whoever started it.
#include <optional>
#include <string>
#include <string_view>

namespace zandrel::helpgen {

// The program's folder from its path as started: up to and including the last "\",
// or else the last "/", or "" when there is neither.
std::string BaseDir(std::string_view programPath);

// At least 3 characters, and a drive colon as the second one or a separator first.
bool IsAbsolutePath(std::string_view path);

// The path itself when absolute, else baseDir + path.
std::string ResolvePath(std::string_view baseDir, std::string_view path);

// folder + "/" + name; a bare name when the folder is empty, so that an empty folder
// means the working folder and not the root of the file system.
std::string JoinPath(std::string_view folder, std::string_view name);

// The path as seen from the folder: without the folder in front and without the
// separators that then lead; the path itself when it does not start with the folder.
std::string RelativeToFolder(std::string_view folder, std::string_view path);

// True when the path can only name something inside the folder it is taken from:
// it starts with no separator and no drive, and no component is "..".
bool StaysInsideFolder(std::string_view path);

// The path for the file system: "\" becomes "/". Nothing when the path holds a NUL
// byte, which the file system would take as its end and so open another file.
std::optional<std::string> NativePath(std::string_view path);

} // namespace zandrel::helpgen
