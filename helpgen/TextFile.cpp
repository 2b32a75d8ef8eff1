/*
 * File reading and line cutting on raw bytes. ReadWholeFile goes through NativePath and refuses
 * folders, and TakeLine and TrimBlanks return views into the caller's text.
 */
#include "helpgen/TextFile.h"

#include "helpgen/Paths.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <iterator>

namespace zandrel::helpgen {

std::optional<std::string> ReadWholeFile(const std::string& path)
{
    // A path holding NUL yields no native path and is reported like a file that cannot be opened.
    const auto nativePath = NativePath(path);
    // A folder opens like a file here but reads as nothing; it is no file to read.
    std::error_code error;
    if (!nativePath || std::filesystem::is_directory(*nativePath, error))
        return std::nullopt;
    std::ifstream in(*nativePath, std::ios::binary);
    if (!in)
        return std::nullopt;
    // Binary mode keeps CR bytes as they are, so "\r\n" line ends reach the caller unchanged.
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Reaching the end sets eof and fail, which are normal here; only bad means the read broke
    // off.
    if (in.bad())
        return std::nullopt;
    return bytes;
}

std::string_view TakeLine(std::string_view& text, size_t maxLineLength)
{
    size_t length = text.find('\n');
    // "ab\ncd" gives "ab\n" first and then "cd".
    length = length == std::string_view::npos ? text.size() : length + 1;
    // With maxLineLength 3, "abcdef\n" gives "abc", then "def\n".
    if (maxLineLength > 0 && length > maxLineLength)
        length = maxLineLength;
    const std::string_view line = text.substr(0, length);
    text.remove_prefix(length);
    return line;
}

std::string_view TrimBlanks(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    // CR and LF are trimmed only at the end: "\n x" stays "\n x", because "\n" does not count as a
    // blank at the start.
    const size_t last = text.find_last_not_of(" \t\r\n");
    // Text made only of blanks, CR and LF gives an empty view.
    if (last == std::string_view::npos || last < first)
        return {};
    return text.substr(first, last - first + 1);
}

} // namespace zandrel::helpgen
