/*
 * Tests for scanning a folder tree of programs and for program list files. ScanProgramTree builds
 * TProgramTreeNode folders and programs, counts programs and can report progress. SaveProgramList
 * and LoadProgramList write and read .zpl lists. Loading returns the readable programs and the
 * unreadable entries separately.
 */
#include "management/ProgramListFile.h"
#include "management/ProgramTree.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

namespace zandrel::management {
namespace {

// Gathers each node's shown text so a level of the tree can be compared in one step.
std::vector<std::string> Texts(const std::vector<TProgramTreeNode>& nodes)
{
    std::vector<std::string> texts;
    for (const TProgramTreeNode& node : nodes)
        texts.push_back(node.Text);
    return texts;
}

TEST(ProgramTree, ReportsTheCountEveryFiftyProgramsAndAtTheEnd)
{
    test::TScratchDir dir;
    std::filesystem::create_directories(dir.Path / "sub" / "deeper");
    for (int i = 0; i < 120; ++i) {
        // Forty files go in the root, fifty in sub and thirty in sub/deeper, so the count crosses
        // 50 and 100 in different folders.
        const std::string folder = i < 40 ? "" : i < 90 ? "sub/" : "sub/deeper/";
        dir.Write(folder + "p" + std::to_string(i) + ".zrb", "name P" + std::to_string(i) + "\n");
    }
    std::vector<int> counts;
    // The first option gets the running total. It is called at every 50th program across all
    // folders and once more with the final total; the second option is left empty.
    const TProgramTree tree = ScanProgramTree(dir.Path, {[&](int count) { counts.push_back(count); }, {}});
    EXPECT_EQ(counts, (std::vector<int>{50, 100, 120}));
    EXPECT_EQ(tree.ProgramCount, 120);
    EXPECT_EQ(ProgramsFoundHint(120), "120 programs found");
}

TEST(ProgramTree, PutsSortedFoldersBeforeSortedProgramsAndLeavesOutFilesWithoutName)
{
    test::TScratchDir dir;
    std::filesystem::create_directories(dir.Path / "zeta");
    std::filesystem::create_directories(dir.Path / "Alpha");
    dir.Write("zeta/inner.zrb", "name Inner\n");
    dir.Write("b.zrb", "name beta\n");
    dir.Write("a.ZRB", "name Gamma\npublished version 2\n");
    dir.Write("nameless.zrb", "author Nobody\nbank Main\nmove\n");
    dir.Write("notes.txt", "name Not a program\n");

    // Folders come before programs at each level. Programs sort by display name, ignoring case,
    // not by file name, so "beta" from b.zrb comes before "Gamma 2" from a.ZRB.
    const TProgramTree tree = ScanProgramTree(dir.Path);
    EXPECT_EQ(Texts(tree.Nodes), (std::vector<std::string>{"Alpha", "zeta", "beta", "Gamma 2"}));
    EXPECT_TRUE(tree.Nodes[0].IsFolder);
    // An empty folder is still listed, with no children.
    EXPECT_TRUE(tree.Nodes[0].Children.empty());
    EXPECT_EQ(Texts(tree.Nodes[1].Children), (std::vector<std::string>{"Inner"}));
    EXPECT_EQ(tree.Nodes[3].Program.Path, dir.Path / "a.ZRB");
    // The count includes Inner from inside zeta, but not the nameless file or the .txt file.
    EXPECT_EQ(tree.ProgramCount, 3);
}

TEST(ProgramTree, DoesNotFollowAFolderLinkBackUpTheTree)
{
    test::TScratchDir dir;
    dir.Write("a.zrb", "name A\n");
    // The link points back at the root; if it were followed, the scan would never end or would
    // count a.zrb again.
    std::filesystem::create_directory_symlink(dir.Path, dir.Path / "loop");
    EXPECT_EQ(ScanProgramTree(dir.Path).ProgramCount, 1);
}

TEST(ProgramListFile, LoadingSkipsAFileThatWasDeleted)
{
    test::TScratchDir dir;
    const std::vector<TStoreProgData> programs = {
        {"One", dir.Write("one.zrb", "name One\n")},
        {"Two", dir.Write("two.zrb", "name Two\n")},
        {"Three", dir.Write("three.zrb", "name Three\n")},
    };
    SaveProgramList(dir.File("sel.zpl"), programs);
    // Removing a listed program after saving makes loading skip it.
    std::filesystem::remove(dir.File("two.zrb"));

    const TProgramListContents loaded = LoadProgramList(dir.File("sel.zpl"));
    EXPECT_EQ(loaded.Programs, (std::vector<TStoreProgData>{programs[0], programs[2]}));
    ASSERT_EQ(loaded.Unreadable.size(), 1u);
    // The unreadable entry names the missing file, so a caller can show which one failed.
    EXPECT_NE(loaded.Unreadable[0].find("two.zrb"), std::string::npos);
}

TEST(ProgramListFile, SkipsNamelessFilesSilentlyAndReadsRelativePathsBesideTheList)
{
    test::TScratchDir dir;
    dir.Write("named.zrb", "name Named\n");
    dir.Write("nameless.zrb", "bank Main\n");
    // The blank line is skipped. Relative paths resolve against the list's folder, and a nameless
    // file is left out without being reported as unreadable.
    dir.Write("sel.zpl", "named.zrb\n\nnameless.zrb\n");
    const TProgramListContents loaded = LoadProgramList(dir.File("sel.zpl"));
    EXPECT_EQ(loaded.Programs, (std::vector<TStoreProgData>{{"Named", dir.Path / "named.zrb"}}));
    EXPECT_TRUE(loaded.Unreadable.empty());
    // A missing list file throws instead of returning an empty list.
    EXPECT_THROW(LoadProgramList(dir.File("missing.zpl")), std::runtime_error);
}

// Devices named by a list, or given as the list, would be read until memory ran out.
TEST(ProgramListFile, DevicesAreRefusedAsListAndAsListedProgram)
{
    test::TScratchDir dir;
    // Both a direct device path and a link to one are reported as unreadable, not loaded.
    std::filesystem::create_symlink("/dev/zero", dir.File("zero.zbi"));
    dir.Write("sel.zpl", "/dev/zero\nzero.zbi\n");
    const TProgramListContents loaded = LoadProgramList(dir.File("sel.zpl"));
    EXPECT_TRUE(loaded.Programs.empty());
    EXPECT_EQ(loaded.Unreadable.size(), 2u);
    EXPECT_THROW(LoadProgramList("/dev/zero"), std::runtime_error);
}

} // namespace
} // namespace zandrel::management
