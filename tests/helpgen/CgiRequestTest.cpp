/*
 * Checks the helpers a web request relies on: IsCgiRequest decides from the argument count and two
 * environment values, ResolvesInsideFolder decides after following links whether a path stays
 * below the program folder, and HtmlEscaped and RelativeToFolder shape what an answer shows. Each
 * table case prints its inputs when it fails.
 */
#include "helpgen/CgiRequest.h"
#include "helpgen/HtmlEscape.h"
#include "helpgen/Paths.h"

#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zandrel::helpgen::testing {
namespace {

namespace fs = std::filesystem;

TEST(IsCgiRequest, TheCgiEnvironmentDecidesNotTheArguments)
{
    // A gateway interface always makes a CGI request; without one, a query string, even an empty
    // one, counts only with an argument count of 1, and nothing set is never CGI.
    const struct {
        size_t argumentCount;
        const char* gatewayInterface;
        const char* queryString;
        bool cgi;
    } cases[] = {
        {2, "CGI/1.1", "dir=x", true}, {2, "CGI/1.1", nullptr, true}, {1, "CGI/1.1", nullptr, true},
        {1, nullptr, "dir=x", true},   {1, nullptr, "", true},        {2, nullptr, "dir=x", false},
        {1, nullptr, nullptr, false},  {3, nullptr, nullptr, false},
    };
    // A null environment value is printed as "-" so the failing case can be told apart.
    for (const auto& c : cases)
        EXPECT_EQ(IsCgiRequest(c.argumentCount, {c.gatewayInterface, c.queryString}), c.cgi)
            << c.argumentCount << " " << (c.gatewayInterface ? c.gatewayInterface : "-") << " "
            << (c.queryString ? c.queryString : "-");
}

TEST(ResolvesInsideFolder, FollowsLinksBeforeComparing)
{
    const std::string root = MakeTemporaryFolder();
    const std::string folder = root + "/program/";
    WriteFile(folder + "Help/page.tmpl", "x");
    WriteFile(root + "/outside/page.tmpl", "x");
    // Away leaves the folder through "..", Near points back into it, and Dangling points to a
    // sibling that does not exist.
    fs::create_directory_symlink("../outside", folder + "Away");
    fs::create_directory_symlink("Help", folder + "Near");
    fs::create_symlink(root + "/program-other", folder + "Dangling");
    // A backslash counts as a separator, a missing tail below a real inner folder still stays
    // inside, and the last path is 16 bytes long: "Help/page.tmpl", a NUL and "x", which must be
    // refused.
    const struct {
        std::string path;
        bool inside;
    } cases[] = {
        {folder + "Help/page.tmpl", true},
        {folder + "Help\\page.tmpl", true},
        {folder + "Help/missing/deeper.tmpl", true},
        {folder + "Near/page.tmpl", true},
        {folder, true},
        {folder + "Away", false},
        {folder + "Away/page.tmpl", false},
        {folder + "Away/missing.tmpl", false},
        {folder + "Dangling", false}, // a sibling whose name starts like the folder's
        {root + "/program-other/x", false},
        {folder + std::string("Help/page.tmpl\0x", 16), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolvesInsideFolder(folder, c.path), c.inside) << c.path;
    fs::remove_all(root);
}

TEST(ShownValues, WebAnswersShowEscapedTextAndPathsInsideTheFolder)
{
    // The five characters <, >, &, double and single quote are escaped, an existing "&amp;" is
    // escaped again, and a byte above 127 is left alone.
    EXPECT_EQ(HtmlEscaped("<a href=\"x\" title='y'>&amp;</a> \xF6"),
              "&lt;a href=&quot;x&quot; title=&#39;y&#39;&gt;&amp;amp;&lt;/a&gt; \xF6");
    EXPECT_EQ(RelativeToFolder("/srv/cgi/", "/srv/cgi/Help/page.tmpl"), "Help/page.tmpl");
    // After the folder prefix "/" + ".tmpl" remains, and the leading slash is dropped too; an
    // empty folder or a path outside comes back unchanged.
    EXPECT_EQ(RelativeToFolder("/srv/cgi/", "/srv/cgi//.tmpl"), ".tmpl");
    EXPECT_EQ(RelativeToFolder("", "Help/page.tmpl"), "Help/page.tmpl");
    EXPECT_EQ(RelativeToFolder("/srv/cgi/", "/etc/x"), "/etc/x");
}

} // namespace
} // namespace zandrel::helpgen::testing
