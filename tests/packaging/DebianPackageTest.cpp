// Builds the Debian package from the build and checks what it would install and on
// what it depends.
#include "tests/support/CommandRunner.h"
#include "tests/support/TestFiles.h"
#include "core/FileIo.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace zandrel {
namespace {

namespace fs = std::filesystem;
using test::RunCommand;
using test::ShellQuote;

// The package is built once per suite into a static scratch folder, and every test reads that same
// .deb.
class DebianPackage : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Without dpkg-deb the function returns before Output is made. SetUp then sees a null
        // Output and skips every test.
        if (RunCommand("dpkg-deb", "--version").ExitCode != 0)
            return;
        Output = std::make_unique<test::TScratchDir>();
        // Quick settings for the test: no stripping, no compression.
        const auto pack = RunCommand(ZANDREL_CPACK_COMMAND,
                                     "-G DEB -D CPACK_STRIP_FILES=OFF -D CPACK_DEBIAN_COMPRESSION_TYPE=none --config " +
                                         ShellQuote(std::string(ZANDREL_BUILD_DIR) + "/CPackConfig.cmake") + " -B " +
                                         ShellQuote(Output->Path.string()));
        ASSERT_EQ(pack.ExitCode, 0) << pack.Out << pack.Err;
        // The package file name is not known in advance, so the output folder is searched for a
        // ".deb" file.
        for (const auto& entry : fs::directory_iterator(Output->Path))
            if (entry.path().extension() == ".deb")
                Package = entry.path().string();
        ASSERT_FALSE(Package.empty()) << pack.Out;
    }
    // Removes the scratch folder, the package and any unpacked tree with it.
    static void TearDownTestSuite() { Output.reset(); }

    void SetUp() override
    {
        if (!Output)
            GTEST_SKIP() << "dpkg-deb is not installed";
    }

    static std::unique_ptr<test::TScratchDir> Output;
    static std::string Package;
};

std::unique_ptr<test::TScratchDir> DebianPackage::Output;
std::string DebianPackage::Package;

TEST_F(DebianPackage, InstallsPrograms_DesktopEntry_MimeTypesAndIconsUnderUsr)
{
    const auto contents = RunCommand("dpkg-deb", "-c " + ShellQuote(Package));
    ASSERT_EQ(contents.ExitCode, 0) << contents.Err;
    // Paths are written as `dpkg-deb -c` prints them, with a leading "./".
    std::vector<std::string> expected{"./usr/bin/zandrel", "./usr/bin/zco2html", "./usr/lib/zandrel/zandrel", "./usr/lib/zandrel/.installed",
                                      "./usr/lib/zandrel/OptionSets/Standards.zco",
                                      "./usr/share/mime/packages/zandrel.xml",
                                      "./usr/share/icons/hicolor/scalable/apps/zandrel-workshop.svg",
                                      "./usr/share/icons/hicolor/scalable/mimetypes/zandrel-document.svg"};
    // Build options add files to the list. The launcher entries appear only when the workbench is
    // built.
    if (ZANDREL_HAS_WORKBENCH)
        expected.insert(expected.end(), {"./usr/lib/zandrel/zandrel-workshop",
                                         "./usr/share/applications/zandrel-workshop.desktop"});
    if (ZANDREL_HAS_PNG_ICONS)
        expected.push_back("./usr/share/icons/hicolor/48x48/apps/zandrel-workshop.png");
    if (ZANDREL_HAS_MAN_PAGE)
        expected.push_back("./usr/share/man/man1/zandrel.1.gz");
    for (const std::string& path : expected)
        EXPECT_NE(contents.Out.find(" " + path + "\n"), std::string::npos) << path;
    // Everything is owned by root, whoever built the package.
    std::istringstream lines(contents.Out);
    for (std::string line; std::getline(lines, line);)
        EXPECT_NE(line.find(" root/root "), std::string::npos) << line;
    // Placeholder ".keep" files must not be shipped.
    EXPECT_EQ(contents.Out.find("/.keep"), std::string::npos);
    // Caches are the target system's to build.
    EXPECT_EQ(contents.Out.find("/globs2"), std::string::npos);
    EXPECT_EQ(contents.Out.find("/mimeinfo.cache"), std::string::npos);
}

TEST_F(DebianPackage, DesktopEntryStartsTheInstalledLauncher)
{
    if (!ZANDREL_HAS_WORKBENCH)
        GTEST_SKIP() << "the workbench is not built";
    // The unpacked tree lives under the suite's folder, so teardown removes it.
    const fs::path root = Output->Path / "root";
    const auto unpack = RunCommand("dpkg-deb", "-x " + ShellQuote(Package) + " " + ShellQuote(root.string()));
    ASSERT_EQ(unpack.ExitCode, 0) << unpack.Err;
    const std::string entry = ReadFileBytes(root / "usr/share/applications/zandrel-workshop.desktop", TFileKind::Text);
    // The Exec line must quote the absolute /usr/bin launcher and take a file list (%F).
    EXPECT_NE(entry.find("\nExec=\"/usr/bin/zandrel-workshop\" %F\n"), std::string::npos) << entry;
}

TEST_F(DebianPackage, DependsOnTheLibrariesItsProgramsLink)
{
    // `-f ... Depends` prints only the control file's Depends field.
    const auto depends = RunCommand("dpkg-deb", "-f " + ShellQuote(Package) + " Depends");
    ASSERT_EQ(depends.ExitCode, 0) << depends.Err;
    // A substring search, so versioned entries such as "libc6 (>= ...)" still match.
    EXPECT_NE(depends.Out.find("libc6"), std::string::npos) << depends.Out;
    EXPECT_NE(depends.Out.find("libstdc++6"), std::string::npos) << depends.Out;
    if (ZANDREL_HAS_WORKBENCH) {
        EXPECT_NE(depends.Out.find("libqt6widgets6"), std::string::npos) << depends.Out;
    }
}

} // namespace
} // namespace zandrel
