#include "tournament/RunContents.h"

#include "core/FileIo.h"

#include <cstdint>
#include <fmt/format.h>

namespace zandrel {
namespace {

// FNV-1a, 64 bits.
class TContentsHash {
public:
    // Each text is preceded by its length, so that no two lists of texts hash alike by
    // moving bytes from one text to the next.
    void Add(const std::string& text)
    {
        AddBytes(std::to_string(text.size()) + ":");
        AddBytes(text);
    }
    uint64_t Value() const { return Hash; }

private:
    void AddBytes(const std::string& bytes)
    {
        for (const char c : bytes) {
            Hash ^= static_cast<unsigned char>(c);
            Hash *= 0x100000001b3ull;
        }
    }
    uint64_t Hash = 0xcbf29ce484222325ull;
};

} // namespace

TRunContents ReadRunContents(const std::string& optionSetFile, const std::vector<std::string>& programFiles)
{
    TRunContents contents;
    if (!optionSetFile.empty())
        contents.OptionSet = TRunFile{optionSetFile, ReadFileBytes(optionSetFile, TFileKind::OptionSet)};
    for (const std::string& file : programFiles)
        contents.Programs.push_back({file, ReadFileBytes(file, ProgramFileKind(file))});
    return contents;
}

std::string ContentsLine(const TRunContents& contents)
{
    TContentsHash hash;
    hash.Add(contents.OptionSet ? "options " + contents.OptionSet->Bytes : "default options");
    for (const TRunFile& program : contents.Programs)
        hash.Add(program.Bytes);
    return fmt::format("contents {:016x}\n", hash.Value());
}

} // namespace zandrel
