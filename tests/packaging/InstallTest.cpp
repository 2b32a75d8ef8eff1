// Installs the build into a temporary prefix, as `cmake --install` does for a user,
// and runs the installed programs on the installed data from another folder.
#include "tests/support/CommandRunner.h"
#include "tests/support/TestFiles.h"
#include "core/FileIo.h"
#if ZANDREL_HAS_WORKBENCH
#include "workbench/app/UserDataFolder.h"
#endif

#include <gtest/gtest.h>

#include <memory>
#include <algorithm>
#include <cctype>
#include <sstream>
#include <vector>

namespace zandrel {
namespace {

namespace fs = std::filesystem;
using test::RunCommand;
using test::ShellQuote;

// Installs the build once per suite into a scratch prefix. All tests then read from that prefix or
// run programs out of it.
class Installed : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Prefix = std::make_unique<test::TScratchDir>();
        // Both paths are quoted, so a build folder or temporary path with spaces still works.
        const auto install = RunCommand(ZANDREL_CMAKE_COMMAND, "--install " + ShellQuote(ZANDREL_BUILD_DIR) +
                                                                   " --prefix " + ShellQuote(Prefix->Path.string()));
        ASSERT_EQ(install.ExitCode, 0) << install.Out << install.Err;
    }
    static void TearDownTestSuite() { Prefix.reset(); }

    // Only valid between suite setup and teardown, while Prefix is set.
    static fs::path Path(const std::string& relative) { return Prefix->Path / relative; }

    // Runs an installed launcher from an unrelated working folder.
    static test::TCommandResult RunInstalled(const std::string& program, const std::string& arguments)
    {
        // "cd / &&" is passed as the environment prefix, so the shell runs "cd / &&
        // '<prefix>/bin/<program>' ...". The program must therefore find its data without relying
        // on the working folder.
        return RunCommand(Path("bin/" + program).string(), arguments, "cd / &&");
    }

    static std::unique_ptr<test::TScratchDir> Prefix;
};

std::unique_ptr<test::TScratchDir> Installed::Prefix;

bool HasTool(const std::string& name)
{
    // `command -v` exits 0 only when the name resolves to something the shell can run.
    return RunCommand("sh", "-c " + ShellQuote("command -v " + name)).ExitCode == 0;
}

TEST_F(Installed, LaysOutTheProgramDirectoryAndTheDesktopFiles)
{
    // Paths are relative to the prefix. "lib/zandrel/Templates" is checked only for existing, not
    // for being a folder.
    std::vector<std::string> expected{
        "bin/zandrel", "bin/zco2html", "lib/zandrel/zandrel", "lib/zandrel/zco2html",
        "lib/zandrel/Programs/sentinel.zrb", "lib/zandrel/OptionSets/Standards.zco", "lib/zandrel/Templates",
        "lib/zandrel/Help/instrall.tmpl", "lib/zandrel/.installed", "share/mime/packages/zandrel.xml",
        "share/icons/hicolor/scalable/apps/zandrel-workshop.svg",
        "share/icons/hicolor/scalable/mimetypes/zandrel-document.svg"};
    if (ZANDREL_HAS_WORKBENCH)
        expected.insert(expected.end(), {"bin/zandrel-workshop", "lib/zandrel/zandrel-workshop",
                                         "share/applications/zandrel-workshop.desktop"});
    if (ZANDREL_HAS_PNG_ICONS)
        expected.insert(expected.end(), {"share/icons/hicolor/16x16/apps/zandrel-workshop.png",
                                         "share/icons/hicolor/256x256/apps/zandrel-workshop.png",
                                         "share/icons/hicolor/48x48/mimetypes/zandrel-document.png"});
    if (ZANDREL_HAS_MAN_PAGE)
        expected.push_back("share/man/man1/zandrel.1.gz");
    for (const std::string& relative : expected)
        EXPECT_TRUE(fs::exists(Path(relative))) << relative;
    EXPECT_FALSE(fs::exists(Path("lib/zandrel/Help/.keep")));
#if ZANDREL_HAS_WORKBENCH
    // The installed program folder must not be treated as one that keeps user files.
    EXPECT_FALSE(KeepsUserFilesInProgramDirectory(Path("lib/zandrel")));
#endif
}

TEST_F(Installed, ZandrelReadsAnInstalledOptionSet)
{
    const auto run = RunInstalled("zandrel", "options " + ShellQuote(Path("lib/zandrel/OptionSets/Standards.zco")));
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    // The title line is looked for with its line end, so a longer title does not pass.
    EXPECT_NE(run.Out.find("OptSetTitle=ZL3 Standards\n"), std::string::npos) << run.Out;
}

TEST_F(Installed, ZandrelAssemblesEveryInstalledSample)
{
    // The samples are assembled only when the installed build answers `asm --help` successfully.
    if (RunInstalled("zandrel", "asm --help").ExitCode != 0)
        GTEST_SKIP() << "zandrel has no asm command in this build";
    // Every file in the installed Programs folder is assembled separately, and a failure names its
    // path.
    for (const auto& entry : fs::directory_iterator(Path("lib/zandrel/Programs"))) {
        const auto run = RunInstalled("zandrel", "asm " + ShellQuote(entry.path().string()));
        EXPECT_EQ(run.ExitCode, 0) << entry.path() << run.Err;
    }
}

// The workbench's own call: relative paths are taken from zco2html's folder, which the
// launcher must therefore pass in full.
TEST_F(Installed, Zco2HtmlMakesAHelpPageFromTheInstalledTemplatesAndOptionSet)
{
    test::TScratchDir pages;
    const fs::path page = pages.Path / "instr0.html";
    // The whole query string is one quoted argument, with keys separated by '&'. Only "out" is
    // absolute; "dir" and "ini" are relative.
    const auto run = RunInstalled("zco2html", ShellQuote("dir=Help&eintrag=Zandrel,Timing,Template&form=instr&out=" +
                                                         page.string() + "&ini=OptionSets/Standards.zco"));
    EXPECT_EQ(run.ExitCode, 0);
    // A successful run prints nothing at all, on either stream.
    EXPECT_EQ(run.Out + run.Err, "");
    ASSERT_TRUE(fs::exists(page));
    EXPECT_NE(ReadFileBytes(page, TFileKind::Text).find("ZL3 Standards"), std::string::npos);
}

TEST_F(Installed, DesktopEntryIsValid)
{
    if (!ZANDREL_HAS_WORKBENCH)
        GTEST_SKIP() << "the workbench is not built";
    if (!HasTool("desktop-file-validate"))
        GTEST_SKIP() << "desktop-file-validate is not installed";
    const auto run = RunCommand("desktop-file-validate", ShellQuote(Path("share/applications/zandrel-workshop.desktop")));
    EXPECT_EQ(run.ExitCode, 0) << run.Out << run.Err;
    EXPECT_EQ(run.Out + run.Err, "");
    const std::string entry = ReadFileBytes(Path("share/applications/zandrel-workshop.desktop"), TFileKind::Text);
    // Unlike the package, the Exec line here names the launcher under the test prefix, quoted and
    // followed by %F.
    EXPECT_NE(entry.find("\nExec=\"" + Path("bin/zandrel-workshop").string() + "\" %F\n"), std::string::npos) << entry;
}

// The install refreshes the desktop's caches of the prefix, so the types work at once.
TEST_F(Installed, DesktopKnowsTheFileTypesAndWhatOpensThem)
{
    if (!HasTool("update-mime-database"))
        GTEST_SKIP() << "update-mime-database is not installed";
    // globs2 exists only once update-mime-database has run for the prefix's share/mime, which is
    // why the tool is required above.
    const std::string globs = ReadFileBytes(Path("share/mime/globs2"), TFileKind::Text);
    for (const char* line : {"text/x-zandrel-program:*.zrb", "application/x-zandrel-compiled-program:*.zbi",
                             "text/x-zandrel-optionset:*.zco", "application/x-zandrel-replay:*.zrp"})
        EXPECT_NE(globs.find(line), std::string::npos) << line;
    const std::string program = ReadFileBytes(Path("share/mime/text/x-zandrel-program.xml"), TFileKind::Text);
    EXPECT_NE(program.find("<comment>Zandrel program</comment>"), std::string::npos);
    // When the workbench or update-desktop-database is missing, the test ends after the MIME
    // checks and skips the handler cache.
    if (!ZANDREL_HAS_WORKBENCH || !HasTool("update-desktop-database"))
        return;
    const std::string handlers = ReadFileBytes(Path("share/applications/mimeinfo.cache"), TFileKind::Text);
    for (const char* type : {"text/x-zandrel-optionset", "application/x-zandrel-replay"})
        EXPECT_NE(handlers.find(std::string(type) + "=zandrel-workshop.desktop;"), std::string::npos) << handlers;
}

// The subcommands `zandrel --help` lists: lines of two spaces, a lower-case name and a space.
std::vector<std::string> SubcommandNames(const std::string& help)
{
    std::vector<std::string> names;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        // A candidate needs at least four characters: two spaces, a lower-case letter and at least
        // one more character.
        if (line.size() < 4 || line.compare(0, 2, "  ") != 0 || !std::islower(static_cast<unsigned char>(line[2])))
            continue;
        // The name runs from index 2 to the first space after it. For "  asm  Assemble", end is 5
        // and the name is "asm".
        const size_t end = line.find(' ', 2);
        const std::string name = line.substr(2, end == std::string::npos ? std::string::npos : end - 2);
        const bool plain = std::all_of(name.begin(), name.end(), [](unsigned char c) {
            return std::islower(c) || std::isdigit(c) || c == '-';
        });
        // A line with no space after the name (end is npos) is dropped, as is a name with any
        // character other than lower-case letters, digits or '-', such as "run,".
        if (end != std::string::npos && plain)
            names.push_back(name);
    }
    return names;
}

TEST_F(Installed, ManPageDescribesEverySubcommand)
{
    if (!ZANDREL_HAS_MAN_PAGE)
        GTEST_SKIP() << "help2man is not installed";
    // `gzip -dc` writes the decompressed page to stdout.
    const auto page = RunCommand("gzip", "-dc " + ShellQuote(Path("share/man/man1/zandrel.1.gz")));
    ASSERT_EQ(page.ExitCode, 0);
    const std::string help = RunInstalled("zandrel", "--help").Out;
    const std::vector<std::string> subcommands = SubcommandNames(help);
    for (const std::string& name : subcommands)
        EXPECT_NE(page.Out.find(".SS \"zandrel " + name + "\""), std::string::npos) << name;
    // Without this check, an empty or changed help text would let the loop above pass without
    // checking anything.
    EXPECT_FALSE(subcommands.empty()) << help;
}

} // namespace
} // namespace zandrel
