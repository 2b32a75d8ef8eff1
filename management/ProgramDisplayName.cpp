/*
 * Derives the name a program file is listed under: compiled files give the first string stored in
 * them, source files the values of their name and published-version lines. Read failures become
 * EProgramNameUnreadable, whose message names the file.
 */
#include "management/ProgramDisplayName.h"

#include "core/FileIo.h"
#include "core/TaggedValues.h"
#include "core/Text.h"

namespace zandrel::management {
namespace {

std::string CutAtSemicolon(std::string_view text)
{
    // Everything from the first ';' on is a comment; with no ';' the whole text is kept. "Bot ;
    // note" gives "Bot".
    return Trim(text.substr(0, text.find(';')));
}

// The text from the given 0-based position of the trimmed text on, trimmed and cut
// before a comment.
std::string ValueFrom(std::string_view trimmed, size_t position)
{
    // A keyword with nothing after it, such as a bare "name", gives "".
    if (position >= trimmed.size())
        return "";
    return CutAtSemicolon(Trim(trimmed.substr(position)));
}

struct TNameAndVersion {
    std::string Name;
    std::string Version;
};

// `text` is a trimmed line (or the rest of a "published" line) in its own case.
void TakeNameOrVersion(const std::string& text, TNameAndVersion& found)
{
    // Only the keyword is matched without regard to case; the value keeps its case.
    const std::string lower = LowerCase(text);
    if (lower.starts_with("name"))
        found.Name = ValueFrom(text, 4);
    else if (lower.starts_with("version"))
        found.Version = ValueFrom(text, 7);
}

std::string CompiledDisplayName(const std::filesystem::path& path)
{
    std::string bytes;
    try {
        bytes = ReadFileBytes(path, TFileKind::Compiled);
    } catch (const std::exception&) {
        throw EProgramNameUnreadable(path);
    }
    try {
        return TValueReader(bytes).ReadString();
    } catch (const std::exception&) {
        return "";
    }
}

} // namespace

EProgramNameUnreadable::EProgramNameUnreadable(const std::filesystem::path& path)
    : std::runtime_error("An error occured when trying to openthe file \"" + path.string() +
                         "\" for reading the program's name.")
{
}

bool IsCompiledProgramFile(const std::filesystem::path& path)
{
    return LowerCase(path.extension().string()) == ".zbi";
}

bool IsProgramFile(const std::filesystem::path& path)
{
    return IsCompiledProgramFile(path) || LowerCase(path.extension().string()) == ".zrb";
}

std::string SourceDisplayName(const std::vector<std::string>& lines)
{
    TNameAndVersion found;
    for (const std::string& line : lines) {
        // The key is lowercased and cut at ';' for matching, while trimmed keeps the case for the
        // value.
        const std::string key = CutAtSemicolon(LowerCase(Trim(line)));
        const std::string trimmed = Trim(line);
        if (key.starts_with("name"))
            found.Name = ValueFrom(trimmed, 4);
        else if (key.starts_with("published") && trimmed.size() > 10)
            TakeNameOrVersion(Trim(trimmed.substr(10)), found);
    }
    if (found.Name.empty())
        return "";
    return found.Version.empty() ? found.Name : found.Name + " " + found.Version;
}

std::string ProgramDisplayName(const std::filesystem::path& path)
{
    if (IsCompiledProgramFile(path))
        return CompiledDisplayName(path);
    try {
        return SourceDisplayName(ReadFileLines(path, TFileKind::Source));
    } catch (const std::exception&) {
        throw EProgramNameUnreadable(path);
    }
}

} // namespace zandrel::management
