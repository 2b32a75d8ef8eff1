/*
 * Checks the path rules of the help generator: where the program folder ends, which paths count as
 * absolute, how paths are joined, which relative paths stay below the folder, how separators are
 * made native, and how a path context is built from its folder, sub path and base.
 */
#include "helpgen/PathContext.h"
#include "helpgen/Paths.h"

#include <gtest/gtest.h>

namespace zandrel::helpgen {
namespace {

TEST(Paths, BaseDirIsTheProgramFolder)
{
    EXPECT_EQ(BaseDir("C:\\Zandrel\\zco2html.exe"), "C:\\Zandrel\\");
    EXPECT_EQ(BaseDir("/opt/zandrel/zco2html"), "/opt/zandrel/");
    // A "\" is found first, so the later "/" is never looked at.
    EXPECT_EQ(BaseDir("a/b\\c/zco2html"), "a/b\\"); // a "\" is looked for first
    EXPECT_EQ(BaseDir("zco2html"), "");
}

TEST(Paths, AbsolutePathsAreUsedAsGiven)
{
    EXPECT_TRUE(IsAbsolutePath("C:\\data\\x.zco"));
    EXPECT_TRUE(IsAbsolutePath("/etc"));
    EXPECT_TRUE(IsAbsolutePath("\\\\server"));
    // A leading "/" or "\\" counts only from three characters on, while a drive letter and colon
    // always count.
    EXPECT_FALSE(IsAbsolutePath("/a")); // shorter than 3 characters
    EXPECT_FALSE(IsAbsolutePath("data\\x.zco"));
    EXPECT_EQ(ResolvePath("/opt/z/", "C:\\data\\x.zco"), "C:\\data\\x.zco");
    // A relative path is put behind the base without changing its separators.
    EXPECT_EQ(ResolvePath("/opt/z/", "data\\x.zco"), "/opt/z/data\\x.zco");
}

TEST(Paths, JoinKeepsAnEmptyFolderRelative)
{
    EXPECT_EQ(JoinPath("/opt/z/Help", "instr.tmpl"), "/opt/z/Help/instr.tmpl");
    EXPECT_EQ(JoinPath("", "instr.tmpl"), "instr.tmpl");
}

TEST(Paths, OnlyPathsBelowTheFolderStayInside)
{
    // Dots count only as a whole ".." part; a drive prefix in either case, a leading separator, or
    // any ".." part is refused, even "a/.." that ends where it began.
    for (const char* inside : {"", "Help", "Help/sub", "Help\\sub", "a..b", "..a/b", "x/...", "./Help"})
        EXPECT_TRUE(StaysInsideFolder(inside)) << inside;
    for (const char* outside : {"/etc", "/", "\\x", "C:x", "c:\\x", "..", "../x", "a/../..", "a\\..\\b", "a/.."})
        EXPECT_FALSE(StaysInsideFolder(outside)) << outside;
}

TEST(Paths, NativePathTakesBothSeparatorsButNoNul)
{
    EXPECT_EQ(NativePath("Help\\instr0.html"), "Help/instr0.html");
    EXPECT_EQ(NativePath(std::string_view("a\0b", 3)), std::nullopt);
}

TEST(PathContext, SubUpEndsAtTheLastInnerSlash)
{
    const struct {
        const char* sub;
        const char* up;
    } cases[] = {{"a/b", "a/"}, {"a/b/", "a/"}, {"a/b/c", "a/b/"}, {"/", ""}, {"a", ""}, {"ab", ""},
                 {"/a", "/"}, {"a//", "a/"}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(SubUp(c.sub), c.up) << c.sub;
    const TPathContext context = MakePathContext("Help", "x/y", "/opt/z/");
    // TemplateDir is the base followed by the folder, and the four path names start empty.
    EXPECT_EQ(context.TemplateDir, "/opt/z/Help");
    EXPECT_EQ(context.Dir, "Help");
    EXPECT_EQ(context.SubUp, "x/");
    EXPECT_EQ(context.Path + context.LastPath + context.ForePath + context.EName, "");
}

} // namespace
} // namespace zandrel::helpgen
