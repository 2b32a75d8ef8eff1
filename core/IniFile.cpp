/*
 * Holds an INI document as its raw lines plus the line ending to write back. Every lookup scans
 * those lines afresh: FindSection takes the first matching header, SectionEnd the next header
 * after it, and FindKey the first key line between them. Writes only edit, insert or append single
 * lines, so untouched lines survive byte for byte. Save joins the lines and replaces the file
 * atomically, unless the constructor found the file present but unreadable.
 */
#include "core/IniFile.h"

#include "core/FileIo.h"
#include "core/Text.h"

#include <stdexcept>

namespace zandrel {
namespace {

// Find cuts longer values to this length.
constexpr size_t MaxValueLength = 1023;

// "[name]" with blanks allowed around the name; returns the name.
std::optional<std::string> SectionName(std::string_view line)
{
    const std::string trimmed = Trim(line);
    // A lone "[" is refused by the size check; "[]" passes and names the section "".
    if (trimmed.size() < 2 || trimmed.front() != '[')
        return std::nullopt;
    const size_t close = trimmed.find(']');
    if (close == std::string::npos)
        return std::nullopt;
    // Only the text up to the first ']' counts, so "[ Rules ] ; note" gives "Rules".
    return Trim(std::string_view(trimmed).substr(1, close - 1));
}

bool IsComment(std::string_view line)
{
    const std::string trimmed = Trim(line);
    // Blank lines count as comments, so key scans and Entries skip them.
    return trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#';
}

} // namespace

TIniFile::TIniFile(std::filesystem::path path) : FilePath(std::move(path))
{
    std::error_code error;
    // exists reports false on error as well, so a path that cannot even be queried is an empty
    // document that Save may still write.
    if (!std::filesystem::exists(FilePath, error))
        return;
    std::string bytes;
    try {
        bytes = ReadFileBytes(FilePath, TFileKind::OptionSet);
    } catch (const std::runtime_error&) {
        Unreadable = true; // read as empty, like a missing file, but never written over
        return;
    }
    ReadBytes(bytes);
}

TIniFile::TIniFile(std::filesystem::path path, std::string_view bytes) : FilePath(std::move(path))
{
    ReadBytes(bytes);
}

void TIniFile::ReadBytes(std::string_view bytes)
{
    // The CRLF default stays unless the bytes hold a '\n' and no "\r\n" anywhere. An empty file,
    // or one mixing both endings, is saved with CRLF.
    if (bytes.find("\r\n") == std::string::npos && bytes.find('\n') != std::string::npos)
        LineEnd = "\n";
    Lines = SplitLines(bytes);
}

std::optional<size_t> TIniFile::FindSection(std::string_view section) const
{
    for (size_t i = 0; i < Lines.size(); ++i) {
        const auto name = SectionName(Lines[i]);
        // The first header of a name wins; a later section of the same name is never read or
        // written.
        if (name && EqualsNoCase(*name, section))
            return i;
    }
    return std::nullopt;
}

size_t TIniFile::SectionEnd(size_t headerLine) const
{
    size_t i = headerLine + 1;
    while (i < Lines.size() && !SectionName(Lines[i]))
        ++i;
    // For the last section this is Lines.size().
    return i;
}

std::optional<size_t> TIniFile::FindKey(size_t headerLine, std::string_view key) const
{
    const size_t end = SectionEnd(headerLine);
    for (size_t i = headerLine + 1; i < end; ++i) {
        if (IsComment(Lines[i]))
            continue;
        const size_t equals = Lines[i].find('=');
        // The key is the trimmed text before the line's first '='. A non-comment line with no '='
        // is passed over.
        if (equals != std::string::npos && EqualsNoCase(Trim(std::string_view(Lines[i]).substr(0, equals)), key))
            return i;
    }
    return std::nullopt;
}

std::optional<std::string> TIniFile::Find(std::string_view section, std::string_view key) const
{
    const auto header = FindSection(section);
    if (!header)
        return std::nullopt;
    const auto line = FindKey(*header, key);
    if (!line)
        return std::nullopt;
    const std::string& text = Lines[*line];
    // FindKey proved the line has '=', so find cannot return npos here. The value is everything
    // after the first '=', so "a = b=c" reads as "b=c".
    std::string value = Trim(std::string_view(text).substr(text.find('=') + 1));
    if (value.size() > MaxValueLength)
        value.resize(MaxValueLength);
    return value;
}

std::vector<TIniEntry> TIniFile::Entries() const
{
    std::vector<TIniEntry> entries;
    std::string section;
    for (size_t i = 0; i < Lines.size(); ++i) {
        if (const auto name = SectionName(Lines[i])) {
            section = *name;
            // A header is listed under its own name with no key. Lines are reported 1-based.
            entries.push_back({i + 1, section, std::nullopt});
            continue;
        }
        const size_t equals = Lines[i].find('=');
        if (!IsComment(Lines[i]) && equals != std::string::npos)
            entries.push_back({i + 1, section, Trim(std::string_view(Lines[i]).substr(0, equals))});
    }
    return entries;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const
{
    auto value = Find(section, key);
    return value ? *value : std::string(fallback);
}

std::optional<int32_t> TIniFile::ParseInteger(std::string_view text)
{
    const std::string value = Trim(text);
    // A bare "0x" is too short for this branch and falls through to ParseInt32.
    if (value.size() > 2 && value[0] == '0' && (value[1] == 'x' || value[1] == 'X')) {
        uint32_t result = 0;
        for (size_t i = 2; i < value.size(); ++i) {
            const char c = LowerChar1252(value[i]);
            const int digit = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
            // i runs from 2, so i >= 10 refuses a ninth hex digit. That caps input at 8 digits,
            // which always fits 32 bits.
            if (digit < 0 || i >= 10)
                return std::nullopt;
            result = result * 16 + static_cast<uint32_t>(digit);
        }
        // The cast wraps, so "0xFFFFFFFF" reads as -1.
        return static_cast<int32_t>(result);
    }
    return ParseInt32(value);
}

int32_t TIniFile::ReadInteger(std::string_view section, std::string_view key, int32_t fallback) const
{
    const auto value = Find(section, key);
    if (!value)
        return fallback;
    // A present but unparsable value also yields the fallback.
    return ParseInteger(*value).value_or(fallback);
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const
{
    // Any non-zero integer is true. An unparsable value returns the fallback as 1 or 0, which maps
    // back to itself.
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    const std::string line = std::string(key) + "=" + std::string(value);
    auto header = FindSection(section);
    if (!header) {
        // A missing section is appended at the end, after one blank separator unless the document
        // is empty or already ends blank.
        if (!Lines.empty() && !Trim(Lines.back()).empty())
            Lines.emplace_back();
        Lines.push_back("[" + std::string(section) + "]");
        Lines.push_back(line);
        return;
    }
    if (const auto existing = FindKey(*header, key)) {
        const std::string& old = Lines[*existing];
        // The key's spelling and spacing before '=' are kept, so "Speed = 3" set to 5 becomes
        // "Speed =5".
        Lines[*existing] = old.substr(0, old.find('=') + 1) + std::string(value);
        return;
    }
    // A new key goes after the section's last non-blank line.
    size_t insertAt = SectionEnd(*header);
    // Trailing blank lines stay between this section and the next. With "[A]", "a=1", "", "[B]",
    // the new key lands at index 2, before the blank.
    while (insertAt > *header + 1 && Trim(Lines[insertAt - 1]).empty())
        --insertAt;
    Lines.insert(Lines.begin() + static_cast<std::ptrdiff_t>(insertAt), line);
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int32_t value)
{
    WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value)
{
    WriteString(section, key, value ? "1" : "0");
}

void TIniFile::Save() const
{
    std::string bytes;
    for (const std::string& line : Lines)
        bytes += line + LineEnd;
    // Every line, the last included, gets LineEnd. An unreadable source throws before anything is
    // written, so its contents are not replaced.
    if (Unreadable || !WriteFileAtomically(FilePath, bytes))
        throw std::runtime_error("Unable to write to " + FilePath.string());
}

std::string ReadIniString(const std::filesystem::path& path, std::string_view section,
                          std::string_view key, std::string_view fallback)
{
    // Each call reads the whole file again.
    return TIniFile(path).ReadString(section, key, fallback);
}

void WriteIniString(const std::filesystem::path& path, std::string_view section,
                    std::string_view key, std::string_view value)
{
    // Reads, edits one key and saves. Save's exception propagates to the caller.
    TIniFile file(path);
    file.WriteString(section, key, value);
    file.Save();
}

} // namespace zandrel
