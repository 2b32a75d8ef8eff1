/*
 * Tests for finding, saving and naming option set files in a folder. LoadOptionSetList turns the
 * .zco files of a folder into a list of path and options pairs. IndexOfTitle and IndexOfPath
 * search that list, and SaveOptionSetList writes each entry back to its own path. NewOptionSetPath
 * and PrepareNewOptionSet set up the file and fields for a new set.
 */
#include "management/NewOptionSet.h"
#include "management/OptionSetList.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

namespace zandrel::management {
namespace {

// Writes the smallest option set file these tests need, with only a title under the [Template]
// section.
std::filesystem::path WriteSet(const test::TScratchDir& dir, const std::string& file, const std::string& title)
{
    return dir.Write(file, "[Template]\nOptSetTitle=" + title + "\n");
}

TEST(OptionSetList, AnEmptyFolderGivesOneDefaultSetUnderNewOptionSet)
{
    test::TScratchDir dir;
    // An empty folder still yields one entry, so callers can rely on index 0 existing.
    const auto list = LoadOptionSetList(dir.Path);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Path, dir.Path / "NewOptionSet.zco");
    EXPECT_EQ(list[0].Options.ListText(), "Enter title here: Enter subtitle here");
}

TEST(OptionSetList, LoadsEveryZcoFileSortedByNameAndFindsTitlesAndPaths)
{
    test::TScratchDir dir;
    WriteSet(dir, "b.zco", "Bee");
    WriteSet(dir, "A.ZCO", "Ay");
    // The upper-case .ZCO file is loaded and the .txt file is not, so the list has two entries
    // with A.ZCO first.
    WriteSet(dir, "c.txt", "Not a set");
    const auto list = LoadOptionSetList(dir.Path);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Path, dir.Path / "A.ZCO");
    EXPECT_EQ(list[1].Options.OptSetTitle, "Bee");
    EXPECT_EQ(IndexOfTitle(list, "Bee"), 1u);
    // An unknown title falls back to index 0, but an unknown path gives nullopt; "a.zco" finds
    // "A.ZCO", so the path match ignores case.
    EXPECT_EQ(IndexOfTitle(list, "Nobody"), 0u);
    EXPECT_EQ(IndexOfPath(list, dir.Path / "a.zco"), 0u);
    EXPECT_EQ(IndexOfPath(list, dir.Path / "x.zco"), std::nullopt);
}

TEST(OptionSetList, SavesEveryEntryToItsPath)
{
    test::TScratchDir dir;
    auto list = LoadOptionSetList(dir.Path);
    list[0].Options.Fields = 40;
    // The default entry is written to the folder even though no file existed there before.
    SaveOptionSetList(list);
    TOptionSet read;
    read.LoadFromFile(dir.File("NewOptionSet.zco"));
    EXPECT_EQ(read, list[0].Options);
}

TEST(NewOptionSet, PathIsTheLowerCaseNameInTheFolderOrTheFileItAlreadyHas)
{
    test::TScratchDir dir;
    WriteSet(dir, "Existing.ZCO", "Old");
    // A new name is lower-cased, but a file that already exists under any case keeps its own
    // spelling; a blank name or one with path parts gives nullopt.
    EXPECT_EQ(NewOptionSetPath(dir.Path, "Untitled"), dir.Path / "untitled.zco");
    EXPECT_EQ(NewOptionSetPath(dir.Path, "EXISTING"), dir.Path / "Existing.ZCO");
    EXPECT_EQ(NewOptionSetPath(dir.Path, "  "), std::nullopt);
    EXPECT_EQ(NewOptionSetPath(dir.Path, "../elsewhere"), std::nullopt);
    EXPECT_EQ(OverwriteQuestion("existing"), "File already exists:\n\rexisting\n\r\n\rOverwrite?");
}

TEST(NewOptionSet, PreparesTitleSubTitleAndDescription)
{
    TOptionSet options;
    options.SetDescLine(3, "old text");
    PrepareNewOptionSet(options, "Mine");
    EXPECT_EQ(options.OptSetTitle, "Mine");
    EXPECT_EQ(options.OptSetSubTitle, "No sub-title");
    EXPECT_EQ(options.DescLine(0), "Enter description here");
    EXPECT_EQ(options.DescLine(3), "");
}

} // namespace
} // namespace zandrel::management
