/*
 * Checks the INI reader: how ParseIni splits text into sections and trimmed entries, which of
 * repeated lines wins, how over-long lines are cut, and that binary text does not break it;
 * MergeSections and LoadIni are checked for their lookup order and for a missing file.
 */
#include "helpgen/IniReader.h"

#include <gtest/gtest.h>

#include <string>

namespace zandrel::helpgen {
namespace {

TEST(ParseIni, ReadsSectionsAndTrimmedEntries)
{
    TIniDatabase database;
    // Lines before any section, lines without "=", and a "[" with no "]" are dropped, the text
    // after a section's "]" is ignored, and blanks and "\r" around keys and values are cut.
    ParseIni(database, "orphan=before any section\n"
                       "  [Zandrel]  trailing text\n"
                       "\tFields = 32 \r\n"
                       "no equals sign here\n"
                       "[\n"
                       "[no closing bracket\n"
                       "Title= a = b\n"
                       "=empty key\n"
                       "[ Timing ]\n"
                       "durMove=18");
    const TIniSection* zandrel = database.FindByName("Zandrel");
    ASSERT_NE(zandrel, nullptr);
    EXPECT_EQ(zandrel->FullName(), "[Zandrel]");
    EXPECT_EQ(zandrel->Value("Fields"), "32");
    // Only the first "=" splits, so the value keeps the later one.
    EXPECT_EQ(zandrel->Value("Title"), "a = b");
    EXPECT_EQ(zandrel->Value(""), "empty key");
    EXPECT_EQ(zandrel->Value("orphan"), "");
    // Keys are compared with case.
    EXPECT_EQ(zandrel->Value("fields"), "");
    // Inner spaces belong to the name.
    EXPECT_EQ(database.FindByName("Timing"), nullptr);
    ASSERT_NE(database.FindByName(" Timing "), nullptr);
    EXPECT_EQ(database.FindByFullName("[ Timing ]")->Value("durMove"), "18");
}

TEST(ParseIni, LaterSectionsAndLinesWin)
{
    TIniDatabase database;
    // Within a section the later line wins, and a repeated header goes on with the same section.
    ParseIni(database, "[A]\nk=first\nk=second\n[B]\nk=b\n[A]\nk=third\n");
    EXPECT_EQ(database.FindByName("A")->Value("k"), "third");
    EXPECT_EQ(database.FindByName("B")->Value("k"), "b");
}

TEST(ParseIni, LongLinesGoOnAsNextLine)
{
    // The first read takes 4999 bytes of the line; the rest is a line of its own.
    const std::string value(IniReadLength - 2, 'v');
    TIniDatabase database;
    ParseIni(database, "[S]\nk=" + value + "tail=end\n");
    EXPECT_EQ(database.FindByName("S")->Value("k"), value);
    EXPECT_EQ(database.FindByName("S")->Value("tail"), "end");
}

TEST(ParseIni, SurvivesBinaryText)
{
    std::string bytes;
    // Produces bytes of every value, including NUL, "[" and "=", in one long text; the test only
    // checks that parsing ends.
    for (int i = 0; i < 70000; ++i)
        bytes += static_cast<char>((i * 7919) % 256);
    TIniDatabase database;
    ParseIni(database, bytes);
    SUCCEED();
}

TEST(MergeSections, LastListedSectionWinsAndFirstLineWithinOne)
{
    TIniDatabase database;
    ParseIni(database, "[Zandrel]\nshared=zandrel\nz=1\ntwice=first\ntwice=second\n"
                       "[Timing]\nshared=timing\nt=2\n");
    // Sections are taken in the listed order with later ones winning, while within a section the
    // first line wins; an unknown name adds nothing.
    const TIniSection merged = MergeSections(database, "Zandrel,Timing,Missing");
    EXPECT_EQ(merged.FullName(), "[Zandrel,Timing,Missing]");
    EXPECT_EQ(merged.Value("shared"), "timing");
    EXPECT_EQ(merged.Value("z"), "1");
    EXPECT_EQ(merged.Value("t"), "2");
    EXPECT_EQ(merged.Value("twice"), "first");
    EXPECT_EQ(MergeSections(database, "Timing,Zandrel").Value("shared"), "zandrel");
    EXPECT_EQ(MergeSections(database, "Timing").Value("z"), "");
    // Names are not trimmed, so " Timing" matches no section.
    EXPECT_EQ(MergeSections(database, "Zandrel, Timing").Value("t"), "");
}

TEST(LoadIni, MissingFileLeavesTheDatabaseAsItWas)
{
    TIniDatabase database;
    ParseIni(database, "[A]\nk=v\n");
    // A failed load returns false and keeps what was parsed before.
    EXPECT_FALSE(LoadIni(database, "/nonexistent/folder/file.zco"));
    EXPECT_EQ(database.FindByName("A")->Value("k"), "v");
}

} // namespace
} // namespace zandrel::helpgen
