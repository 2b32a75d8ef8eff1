/*
 * Tests TIniFile and the one-call ReadIniString/WriteIniString helpers on files in a scratch
 * folder. Reads match sections and keys without regard to case and fall back to the given default,
 * and ParseInteger holds the integer rules. Writes change one value in place, append new keys to
 * their section and new sections at the end, and keep the file's line ends. A file that could not
 * be read is never written over.
 */
#include "core/FileIo.h"
#include "core/IniFile.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

using test::TScratchDir;

TEST(IniFile, ReadsSectionsAndKeysWithoutRegardToCase)
{
    TScratchDir dir;
    // Comment lines, CRLF ends and spaces around the key and value are all passed over, so "
    // Fields = 32 " reads as 32.
    const auto path = dir.Write("a.ini", "; comment\r\n[Zandrel]\r\n  Fields = 32 \r\n[Other]\r\nFields=7\r\n");
    const TIniFile file(path);
    EXPECT_EQ(file.ReadInteger("zandrel", "FIELDS", 0), 32);
    EXPECT_EQ(file.ReadInteger("other", "fields", 0), 7);
    EXPECT_EQ(file.ReadInteger("missing", "fields", -1), -1);
    EXPECT_EQ(file.ReadString("Zandrel", "nokey", "dflt"), "dflt");
}

TEST(IniFile, IntegerRules)
{
    struct TCase {
        const char* text;
        std::optional<int32_t> value;
    };
    // Decimal takes one optional sign, and hex takes 0x in either case. 0xFFFFFFFF gives -1, so
    // hex is read as 32 bits and taken as signed. Values beyond 32 bits, empty text, trailing junk
    // and a second sign all give nullopt.
    const TCase cases[] = {
        {"16", 16}, {"-5", -5}, {"+5", 5}, {"0x10", 16}, {"0XfF", 255}, {"0x", std::nullopt},
        {"abc", std::nullopt}, {"12abc", std::nullopt}, {"", std::nullopt}, {"0xg", std::nullopt},
        {"99999999999", std::nullopt}, {"0xFFFFFFFF", -1}, {"0x123456789", std::nullopt}, {"+-5", std::nullopt},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TIniFile::ParseInteger(c.text), c.value) << c.text;
}

TEST(IniFile, WriteKeepsEveryOtherLineInPlace)
{
    TScratchDir dir;
    const std::string original = "; my rules\r\n[Zandrel]\r\nFoo=bar\r\nFields=16\r\n\r\n[Mine]\r\nx=1\r\n";
    const auto path = dir.Write("a.ini", original);
    TIniFile file(path);
    // The section and key names differ in case from the file, yet the existing Fields line is
    // replaced and keeps its written spelling.
    file.WriteString("ZANDREL", "fields", "32");
    file.WriteString("Zandrel", "NewKey", "v");
    file.WriteString("Timing", "durMove", "18");
    file.Save();
    // NewKey lands after the last key of [Zandrel], before its blank line; the new [Timing] goes
    // at the end after a blank line, all with CRLF.
    EXPECT_EQ(test::ReadWholeFile(path),
              "; my rules\r\n[Zandrel]\r\nFoo=bar\r\nFields=32\r\nNewKey=v\r\n\r\n[Mine]\r\nx=1\r\n"
              "\r\n[Timing]\r\ndurMove=18\r\n");
}

TEST(IniFile, KeepsUnixLineEndsOfAnExistingFile)
{
    TScratchDir dir;
    const auto path = dir.Write("a.ini", "[S]\na=1\n");
    WriteIniString(path, "S", "a", "2");
    // The file used LF only, so the rewritten line does too.
    EXPECT_EQ(test::ReadWholeFile(path), "[S]\na=2\n");
    EXPECT_EQ(ReadIniString(path, "s", "A", ""), "2");
}

TEST(IniFile, RefusedWriteNamesTheFileAndLeavesNoTemporary)
{
    TScratchDir dir;
    const auto path = dir.File("missing-folder") / "a.ini";
    try {
        WriteIniString(path, "S", "a", "1");
        FAIL() << "expected a refusal";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + path.string());
    }
    // An empty scratch folder shows that the failed write left no temporary beside the target.
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path));
}

// A file that cannot be read reads as empty; writing would put a few keys in place of
// all it holds, so it is refused.
TEST(IniFile, FilesThatCannotBeReadAreNeverWrittenOver)
{
    TScratchDir dir;
    const auto big = dir.File("big.ini");
    // One byte over the option-set limit makes the file unreadable.
    std::filesystem::resize_file(dir.Write("big.ini", "[S]\na=1\n"), MaxFileBytes(TFileKind::OptionSet) + 1);
    for (const std::filesystem::path& path : {big, dir.Path / "folder.ini"}) {
        std::filesystem::create_directories(dir.Path / "folder.ini");
        // The unreadable file and the folder both read as the default.
        EXPECT_EQ(ReadIniString(path, "S", "a", "none"), "none");
        EXPECT_THROW(WriteIniString(path, "S", "a", "2"), std::runtime_error) << path;
    }
    // The oversized file keeps its size, so the refused write touched nothing.
    EXPECT_EQ(std::filesystem::file_size(big), MaxFileBytes(TFileKind::OptionSet) + 1);
}

TEST(IniFile, BinaryGarbageReadsAsDefaults)
{
    TScratchDir dir;
    std::string garbage;
    for (int i = 0; i < 5000; ++i)
        garbage += static_cast<char>((i * 7919) % 256);
    const TIniFile file(dir.Write("bin.ini", garbage));
    // Bytes that form no section or key leave every read at its default.
    EXPECT_EQ(file.ReadInteger("Zandrel", "Fields", 16), 16);
}

TEST(IniFile, LongValuesAreCutAt1023Characters)
{
    TScratchDir dir;
    const TIniFile file(dir.Write("a.ini", "[S]\nk=" + std::string(3000, 'x') + "\n"));
    // A 3000-character value comes back as its first 1023 characters.
    EXPECT_EQ(file.ReadString("S", "k", "").size(), 1023u);
}

} // namespace
} // namespace zandrel
