// The user's own copy of the shipped folders when the installation cannot be written.
#include "workbench/app/UserDataFolder.h"

#include "tests/support/TestFiles.h"
#include "core/FileIo.h"

#include <gtest/gtest.h>

#include <map>
#include <sys/stat.h>

namespace zandrel {
namespace {

namespace fs = std::filesystem;

// One environment and its expected result: XDG_DATA_HOME and HOME may each be null, and an empty
// Expected means no folder is found.
struct TFolderCase {
    const char* XdgDataHome;
    const char* Home;
    const char* Expected;
};

class UserDataFolderFromEnvironment : public ::testing::TestWithParam<TFolderCase> {};

TEST_P(UserDataFolderFromEnvironment, FollowsTheXdgRules)
{
    const TFolderCase& c = GetParam();
    EXPECT_EQ(UserDataFolder(c.XdgDataHome, c.Home), fs::path(c.Expected));
}

// An absolute XDG_DATA_HOME gets zandrel appended. A null, empty or relative one falls back to
// HOME, so relative/data with /home/u gives /home/u/.local/share/zandrel. Without an absolute
// HOME, the result is an empty path.
INSTANTIATE_TEST_SUITE_P(Cases, UserDataFolderFromEnvironment,
                         ::testing::Values(TFolderCase{"/data", "/home/u", "/data/zandrel"},
                                           TFolderCase{nullptr, "/home/u", "/home/u/.local/share/zandrel"},
                                           TFolderCase{"", "/home/u", "/home/u/.local/share/zandrel"},
                                           TFolderCase{"relative/data", "/home/u", "/home/u/.local/share/zandrel"},
                                           TFolderCase{nullptr, nullptr, ""},
                                           TFolderCase{nullptr, "relative-home", ""}));

// Every file below a folder with its contents, to see what a call changed.
std::map<fs::path, std::string> Snapshot(const fs::path& folder)
{
    std::map<fs::path, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        files[fs::relative(entry.path(), folder)] = entry.is_regular_file() ? ReadFileBytes(entry.path(), TFileKind::Text) : "<dir>";
    return files;
}

class DataRoot : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Four shipped folders: one has a sub-folder, Templates stays empty, and Standards.zco is
        // made read-only, which is what a copy must reproduce or repair.
        Write(Install / "Programs" / "sample.zrb", "; a sample\n");
        Write(Install / "Programs" / "Team" / "member.zrb", "; in a sub-folder\n");
        Write(Install / "OptionSets" / "Standards.zco", "[Template]\nOptSetTitle=ZL3 Standards\n");
        Write(Install / "Help" / "instr.tmpl", "<html>\n");
        fs::create_directories(Install / "Templates");
        // An installation is read-only; the copy must still be the user's to change.
        fs::permissions(Install / "OptionSets" / "Standards.zco", fs::perms::owner_read | fs::perms::group_read);
    }

    static void Write(const fs::path& file, const std::string& text)
    {
        fs::create_directories(file.parent_path());
        // ASSERT inside a void helper returns only from this helper, not from the calling test.
        ASSERT_TRUE(WriteFileAtomically(file, text));
    }

    test::TScratchDir Temp;
    fs::path Install = Temp.Path / "install";
    // SetUp does not create this folder, so each test starts with no user copy.
    fs::path User = Temp.Path / "home" / "zandrel";
};

TEST_F(DataRoot, OnlyABuildKeepsTheUserFilesInItsProgramDirectory)
{
    // A build folder without the marker keeps user files in place; a missing folder, or one that
    // contains the marker, does not.
    EXPECT_TRUE(KeepsUserFilesInProgramDirectory(Install));
    EXPECT_FALSE(KeepsUserFilesInProgramDirectory(Temp.Path / "missing"));
    Write(Install / InstalledMarkerName, "installed\n");
    EXPECT_FALSE(KeepsUserFilesInProgramDirectory(Install));
}

TEST_F(DataRoot, AWritableProgramDirectoryIsUsedInPlace)
{
    // With a writable program directory, the installation is returned as it is and the user folder
    // is never created.
    const TDataRoot root = PrepareDataRoot(Install, true, User);
    EXPECT_EQ(root.Folder, Install);
    EXPECT_EQ(root.Error, "");
    EXPECT_FALSE(fs::exists(User));
}

TEST_F(DataRoot, FirstStartCopiesEveryShippedFolderWritableAndLeavesTheInstallation)
{
    // The snapshots taken before and after show that the copy matches the installation file for
    // file and that the installation is left unchanged.
    const auto installed = Snapshot(Install);
    const TDataRoot root = PrepareDataRoot(Install, false, User);
    EXPECT_EQ(root.Folder, User);
    EXPECT_EQ(root.Error, "");
    EXPECT_EQ(Snapshot(User), installed);
    EXPECT_EQ(Snapshot(Install), installed);
    // Standards.zco was made read-only in SetUp, so the copy must have gained owner write.
    const fs::perms copied = fs::status(User / "OptionSets" / "Standards.zco").permissions();
    EXPECT_NE(copied & fs::perms::owner_write, fs::perms::none);
}

TEST_F(DataRoot, FoldersTheUserHasAreLeftAsTheyAre)
{
    Write(User / "Programs" / "mine.zrb", "; my own\n");
    fs::remove_all(Install / "Help");

    // Programs already exists for the user and Help is gone from the installation, so only the
    // other two folders are copied and listed; a second call then copies nothing.
    EXPECT_EQ(CopyMissingDataFolders(Install, User), (std::vector<std::string>{"Templates", "OptionSets"}));
    EXPECT_EQ(Snapshot(User / "Programs"), (std::map<fs::path, std::string>{{"mine.zrb", "; my own\n"}}));
    EXPECT_FALSE(fs::exists(User / "Help"));
    EXPECT_EQ(CopyMissingDataFolders(Install, User), std::vector<std::string>{});
}

TEST_F(DataRoot, AFailedCopyLeavesNoHalfFolderAndFallsBackToTheInstallation)
{
    // A pipe cannot be copied: the copy of Programs/ fails part way.
    ASSERT_EQ(mkfifo((Install / "Programs" / "zz-pipe").c_str(), 0600), 0);
    // The pipe makes the copy of Programs fail, so the installation is used instead, and the error
    // names the source folder.
    const TDataRoot failed = PrepareDataRoot(Install, false, User);
    EXPECT_EQ(failed.Folder, Install);
    EXPECT_NE(failed.Error.find((Install / "Programs").string()), std::string::npos) << failed.Error;
    EXPECT_FALSE(fs::exists(User / "Programs"));
    // No partial folder may remain, neither as Programs nor under any name containing .Programs.
    for (const auto& entry : fs::directory_iterator(User))
        EXPECT_EQ(entry.path().filename().string().find(".Programs"), std::string::npos) << entry.path();

    // Once the pipe is gone, a second call succeeds and copies the sub-folder as well.
    fs::remove(Install / "Programs" / "zz-pipe");
    EXPECT_EQ(PrepareDataRoot(Install, false, User).Folder, User);
    EXPECT_TRUE(fs::exists(User / "Programs" / "Team" / "member.zrb"));
}

TEST_F(DataRoot, AUserFolderThatCannotBeMadeIsReported)
{
    Write(Temp.Path / "blocked", "a file where a folder should be");
    // A regular file in the path makes the user folder impossible to create; the installation is
    // used and the error mentions the blocking name.
    const TDataRoot root = PrepareDataRoot(Install, false, Temp.Path / "blocked" / "zandrel");
    EXPECT_EQ(root.Folder, Install);
    EXPECT_NE(root.Error.find("blocked"), std::string::npos) << root.Error;
    // An empty user path is refused with an error too.
    EXPECT_NE(PrepareDataRoot(Install, false, {}).Error, "");
}

} // namespace
} // namespace zandrel
