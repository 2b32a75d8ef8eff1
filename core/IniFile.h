#pragma once
// INI files read and written one key at a time, the way rule sets and settings are
// kept: a write replaces one value in place and leaves every other line of the file
// (comments, foreign keys, other sections, their order) exactly as it was. Section
// and key names match without regard to case.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

// A line of an INI document that opens a section or sets a key in the section above it
// (Section empty before the first header), with the names as written.
struct TIniEntry {
    size_t Line; // 1-based
    std::string Section;
    std::optional<std::string> Key; // none on a section header
};

class TIniFile {
public:
    // Reads the file if it exists; a missing file is an empty document.
    explicit TIniFile(std::filesystem::path path);
    // A document read from bytes already in memory (a file kept inside another one);
    // Save would write it to `path`.
    TIniFile(std::filesystem::path path, std::string_view bytes);

    const std::filesystem::path& Path() const { return FilePath; }

    std::optional<std::string> Find(std::string_view section, std::string_view key) const;
    // Every section header and key line in file order; comments and other lines are left out.
    std::vector<TIniEntry> Entries() const;
    std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;
    // Decimal, or hexadecimal after "0x"/"0X"; anything else gives the fallback.
    int32_t ReadInteger(std::string_view section, std::string_view key, int32_t fallback) const;
    bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;

    // Changes the document in memory; Save writes it.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int32_t value);
    void WriteBool(std::string_view section, std::string_view key, bool value);

    // Replaces the file atomically; throws std::runtime_error("Unable to write to <path>"),
    // also for a file that exists but could not be read (a folder, a device, too large),
    // whose contents the write would lose.
    void Save() const;

    // The text a value is read as: trimmed, at most 1023 characters.
    static std::optional<int32_t> ParseInteger(std::string_view text);

private:
    std::filesystem::path FilePath;
    std::vector<std::string> Lines;
    std::string LineEnd = "\r\n";
    bool Unreadable = false;

    void ReadBytes(std::string_view bytes);
    std::optional<size_t> FindSection(std::string_view section) const;
    size_t SectionEnd(size_t headerLine) const;
    std::optional<size_t> FindKey(size_t headerLine, std::string_view key) const;
};

// One-key conveniences over TIniFile.
std::string ReadIniString(const std::filesystem::path& path, std::string_view section,
                          std::string_view key, std::string_view fallback);
void WriteIniString(const std::filesystem::path& path, std::string_view section,
                    std::string_view key, std::string_view value);

} // namespace zandrel
