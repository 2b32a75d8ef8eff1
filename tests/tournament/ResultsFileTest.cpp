/*
 * Tests the saved results text: lines end in CRLF, a Simulations section lists each pairing line
 * and a Programs section lists each total. Dots pad each name so the second column starts at
 * column 61, with a smaller fixed pad for long names. The Elo column of the grids is left out, and
 * saving writes exactly this text or throws.
 */
#include "tournament/ResultsFile.h"

#include "core/FileIo.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace zandrel {
namespace {

std::string Dots(size_t k)
{
    // k characters: a space, then k - 1 dots. Zero gives nothing.
    return k == 0 ? std::string() : " " + std::string(k - 1, '.');
}

// The Elo column the window shows after a run is not part of the file.
TTourGrids TwoProgramGrids(const std::string& first, const std::string& second)
{
    // One pairing row and two program rows, each program row with its total and an Elo text.
    return {{{first, second, "2:1:0"}}, {{first, "2:1:0  (6)", "+120 \xB1 400"}, {second, "1:2:0  (3)", "-120 \xB1 400"}}};
}

TEST(ResultsFile, ShortNamesLineUpInColumn61)
{
    const std::string text = ResultsFileText(TwoProgramGrids("Sniper", "Hydra"));
    // Sniper's 6 characters plus Dots(53) plus " " make 60, so Hydra starts in column 61. In the
    // Programs section, Dots(54) and Dots(55) do the same for 6 and 5 characters.
    const std::string expected = "Simulations\r\n"
                                 "-----------\r\n"
                                 "Sniper" + Dots(53) + " Hydra\r\n"
                                 "\r\n"
                                 "Programs\r\n"
                                 "--------\r\n"
                                 "Sniper" + Dots(54) + "2:1:0  (6)\r\n"
                                 "Hydra" + Dots(55) + "1:2:0  (3)\r\n";
    EXPECT_EQ(text, expected);
    // Offset 60 from the start of the line is the 61st column.
    EXPECT_EQ(text.find("Hydra\r\n"), std::string("Simulations\r\n-----------\r\n").size() + 60);
}

// pad = 60 - length, at least 2; the pairing line takes pad - 1 dots and a space.
TEST(ResultsFile, LongNamesGetTheSmallestPad)
{
    struct TCase {
        size_t Length;
        std::string PairingGap;
        std::string ProgramGap;
    };
    // 57 gives pad 3: the pairing gap is Dots(2) plus a space and the program gap is Dots(3). From
    // 58 on the pad stays at 2.
    const std::vector<TCase> cases = {
        {57, " . ", " .."},
        {58, "  ", " ."},
        {59, "  ", " ."},
        {85, "  ", " ."},
    };
    for (const TCase& c : cases) {
        const std::string name(c.Length, 'N');
        const std::string text = ResultsFileText(TwoProgramGrids(name, "B"));
        EXPECT_NE(text.find("\r\n" + name + c.PairingGap + "B\r\n"), std::string::npos) << c.Length;
        EXPECT_NE(text.find("\r\n" + name + c.ProgramGap + "2:1:0  (6)\r\n"), std::string::npos) << c.Length;
    }
}

TEST(ResultsFile, EmptyGridsKeepTheHeadings)
{
    // With no rows, both headings and the blank line between them are still written.
    EXPECT_EQ(ResultsFileText({}), "Simulations\r\n-----------\r\n\r\nPrograms\r\n--------\r\n");
}

TEST(ResultsFile, SavesTheTextWhole)
{
    const std::filesystem::path path = test::ScratchFile("results.txt");
    const TTourGrids grids = TwoProgramGrids("A", "B");
    SaveResultsFile(path, grids);
    // The saved file holds the same bytes as the text.
    EXPECT_EQ(ReadFileBytes(path, TFileKind::Text), ResultsFileText(grids));
    std::filesystem::remove(path);
}

TEST(ResultsFile, AFolderThatDoesNotExistIsReported)
{
    // A folder at the root that does not exist, so creating the file fails.
    const std::string path = "/nonexistent-folder/results.txt";
    try {
        SaveResultsFile(path, TwoProgramGrids("A", "B"));
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot create file " + path);
    }
}

} // namespace
} // namespace zandrel
