// Runs the real zco2html from a folder of its own, the way the workbench and a web
// server start it, and compares what it says byte for byte.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>
#include <string>

namespace zandrel::helpgen::testing {
namespace {

namespace fs = std::filesystem;

// The exact usage text printed for any spelling of the help switch is compared byte for byte, so
// its spacing and blank lines matter.
const std::string UsageText = "\nVerwendung:\n\n"
                              "einzel [par]   oder in CGIs, wobei par = ...\n"
                              "   dir=&sub=&eintrag=&form=&ini=&out=\n"
                              "      dir=      Relativer Pfad zu den Vorlagendateien\n"
                              "      sub=      Unterordner in der Datenbank (optional)\n"
                              "      eintrag=  Sektionen in der DatenbankINIDatei (durch Komma getrennt)\n"
                              "      form=     Formularvorlage (ohne .tmpl) im Vorlagenverzeichnis\n"
                              "      ini=      Aus dieser DatenbankINIDatei lesen (optional)\n"
                              "      out=      Ausgaben in diese Datei schreiben (optional)\n\n";

// A web answer starts with the HTML header. When the page cannot be built, the plain-text header
// and a message follow, so a failed web request shows both headers in a row.
const std::string HtmlHeader = "Content-Type: text/html\n\n";
const std::string PlainHeader = "Content-Type: text/plain\n\n";

class Zco2HtmlProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program is reached through a link in each test's own folder. Relative paths such as
        // Help/, Sets/ and Out/ are then taken from that folder, as the reported paths in the
        // tests show.
        Folder = MakeTemporaryFolder() + "/";
        fs::create_symlink(fs::path(ZANDREL_BIN_DIR) / "zco2html", Folder + "zco2html");
        WriteFile(Folder + "Help/page.tmpl", "<p>[sec]: Move [durMove], Fields [Fields], sub [!sub]</p>\n"
                                             "[shared]");
        WriteFile(Folder + "Help/daten.ini", "[Eintrag A]\ndurMove=77\n");
        WriteFile(Folder + "Sets/Test Set.zco", "[Template]\nOptSetTitle=T\n"
                                                "[Zandrel]\nFields=32\nshared=zandrel\n"
                                                "[Timing]\ndurMove=18\nshared=timing\n");
        fs::create_directories(Folder + "Out");
    }

    void TearDown() override { fs::remove_all(Folder); }

    // Runs the program as from the command line, with the whole parameter string as a single
    // argument.
    TProgramRun Run(const std::string& parameters) const { return RunProgram(Program(), {parameters}); }
    // A request as a web server passes it: the CGI variables set, a query without "="
    // also given as command-line words.
    TProgramRun RunCgi(const std::string& query, const std::vector<std::string>& words = {}) const
    {
        // The CGI variables alone mark the run as a web request. Words given here still reach the
        // program as arguments, and the CGI tests show they are ignored.
        return RunProgram(Program(), words, {"GATEWAY_INTERFACE=CGI/1.1", "QUERY_STRING=" + query});
    }
    std::string Program() const { return Folder + "zco2html"; }

    // The whole answer to a request refused for leaving the program folder.
    static std::string Refusal(const std::string& parameter)
    {
        return PlainHeader + "Abgelehnt: " + parameter +
               "= darf kein absoluter Pfad sein und keinen Teil \"..\" enthalten.\n";
    }

    // A refused web request ends with exit code 1 and only the plain-text refusal on standard
    // output. There is no HTML header and nothing on standard error.
    void ExpectRefused(const std::string& query, const std::string& parameter) const
    {
        const TProgramRun run = RunCgi(query);
        EXPECT_EQ(run.ExitCode, 1) << query;
        EXPECT_EQ(run.Out, Refusal(parameter)) << query;
        EXPECT_EQ(run.Err, "") << query;
    }

    std::string Folder;
};

TEST_F(Zco2HtmlProgram, PrintsUsageForH)
{
    // Every spelling of the help switch wins over further arguments and over a set QUERY_STRING,
    // and exits with 0.
    for (const char* argument : {"-H", "h", "/h", "-h", "/H"}) {
        const TProgramRun run = RunProgram(Program(), {argument, "ignored"}, {"QUERY_STRING=dir=x"});
        EXPECT_EQ(run.ExitCode, 0) << argument;
        EXPECT_EQ(run.Out, UsageText) << argument;
        EXPECT_EQ(run.Err, "") << argument;
    }
}

TEST_F(Zco2HtmlProgram, WithoutParametersAndQueryStringFails)
{
    const TProgramRun run = RunProgram(Program(), {});
    EXPECT_EQ(run.ExitCode, 255); // -1
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "error: Weder Parameter angegeben noch QUERY_STRING gesetzt.\n"
                       "       Fuer Hilfe einzel -h aufrufen.\n");
}

TEST_F(Zco2HtmlProgram, FillsTheTemplateFromTheListedSections)
{
    // eintrag lists sections that are merged in order. A key both sections define takes the value
    // of the last one listed, as [shared] shows. A section the file lacks leaves every data
    // placeholder empty.
    const struct {
        const char* eintrag;
        std::string page;
    } cases[] = {
        {"Timing", "<p>Timing: Move 18, Fields , sub a%2fb</p>\ntiming"},
        {"Zandrel,Timing", "<p>Zandrel,Timing: Move 18, Fields 32, sub a%2fb</p>\ntiming"},
        {"Timing,Zandrel", "<p>Timing,Zandrel: Move 18, Fields 32, sub a%2fb</p>\nzandrel"},
        {"Nothing", "<p>Nothing: Move , Fields , sub a%2fb</p>\n"},
    };
    for (const auto& c : cases) {
        // The '+' in the ini value decodes to a space, giving "Test Set.zco". sub=a/b appears in
        // [!sub] as a%2fb.
        const TProgramRun run =
            Run(std::string("dir=Help&sub=a/b&form=page&ini=Sets/Test+Set.zco&eintrag=") + c.eintrag);
        EXPECT_EQ(run.ExitCode, 0);
        EXPECT_EQ(run.Out, c.page);
        EXPECT_EQ(run.Err, "");
    }
}

TEST_F(Zco2HtmlProgram, WritesTheResultToTheOutputFile)
{
    WriteFile(Folder + "Out/page.html", "old page");
    // Backslashes in out and ini act as folder separators, and %20 decodes to a space just as '+'
    // does.
    const TProgramRun run = Run("dir=Help&form=page&eintrag=Zandrel,Timing&out=Out\\page.html"
                               "&ini=Sets\\Test%20Set.zco");
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "");
    // With out= the page goes only to that file, replacing its old content, and standard output
    // stays empty.
    EXPECT_EQ(ReadFile(Folder + "Out/page.html"), "<p>Zandrel,Timing: Move 18, Fields 32, sub </p>\ntiming");
    // The output folder holds just the one file afterwards, so no side file is left next to it.
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder + "Out"), fs::directory_iterator()), 1);
}

TEST_F(Zco2HtmlProgram, AnOutputFileThatCannotBeWrittenIsReported)
{
    // A missing output folder gives a message on standard error without a trailing newline, yet
    // the exit code stays 0.
    const TProgramRun run = Run("dir=Help&form=page&eintrag=Timing&ini=Sets/Test+Set.zco&out=No/Such/x.html");
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "error: Konnte die Ausgabedatei No/Such/x.html nicht oeffnen.");
}

TEST_F(Zco2HtmlProgram, AMissingDatabaseIsReportedAndTheTemplateStillFilled)
{
    const struct {
        const char* ini;
        std::string reportedPath;
    } cases[] = {
        {"C:\\data\\x.zco", "C:\\data\\x.zco"},
        {"data\\x.zco", Folder + "data\\x.zco"},
        {"Sets", Folder + "Sets"}, // a folder is no database
    };
    // Absolute paths, including drive paths, are reported as given, and relative ones after the
    // program folder. A folder given as ini fails like a missing file. In every case the template
    // is still filled, with its data placeholders empty.
    for (const auto& c : cases) {
        const TProgramRun run = Run(std::string("dir=Help&form=page&eintrag=Timing&ini=") + c.ini);
        EXPECT_EQ(run.ExitCode, 0);
        EXPECT_EQ(run.Err, "Could not open INI file: " + c.reportedPath + " \n");
        EXPECT_EQ(run.Out, "<p>Timing: Move , Fields , sub </p>\n");
    }
}

TEST_F(Zco2HtmlProgram, WithoutIniReadsDatenIniAndAlwaysPrints)
{
    // Without ini, the data comes from daten.ini in the template folder, and eintrag names one
    // section even when it holds a comma. The page then goes to standard output, and the out file
    // is never created.
    const TProgramRun run = Run("dir=Help&form=page&eintrag=Eintrag+A&out=Out/never.html");
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Out, "<p>Eintrag A: Move 77, Fields , sub </p>\n");
    EXPECT_FALSE(fs::exists(Folder + "Out/never.html"));

    // A comma list is one section name here.
    EXPECT_EQ(Run("dir=Help&form=page&eintrag=Eintrag+A,B").Out, "<p>Eintrag A,B: Move , Fields , sub </p>\n");
    // The Out folder has no daten.ini, so the report names Out/daten.ini below the program folder.
    EXPECT_EQ(Run("dir=Out&form=page&eintrag=A").Err, "Could not open INI file: " + Folder + "Out/daten.ini \n");
}

TEST_F(Zco2HtmlProgram, AMissingTemplateIsReportedAndKeepsTheOldOutput)
{
    WriteFile(Folder + "Out/page.html", "old page");
    // A missing template is reported on standard output behind the plain-text header, with its
    // full path. The existing output file keeps its old content.
    const TProgramRun run = Run("dir=Help&form=none&eintrag=Timing&ini=Sets/Test+Set.zco&out=Out/page.html");
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Out, PlainHeader + "Konnte Vorlage nicht \xF6" "ffnen: " + Folder + "Help/none.tmpl\n");
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(ReadFile(Folder + "Out/page.html"), "old page");
}

TEST_F(Zco2HtmlProgram, TakesTheArgumentBeforeTheQueryString)
{
    // Without GATEWAY_INTERFACE, the argument takes precedence over QUERY_STRING, so dir=Other has
    // no effect.
    const TProgramRun run = RunProgram(Program(), {"dir=Help&form=page&eintrag=Eintrag+A"}, {"QUERY_STRING=dir=Other"});
    EXPECT_EQ(run.Out, "<p>Eintrag A: Move 77, Fields , sub </p>\n");
}

TEST_F(Zco2HtmlProgram, CgiAnswersWithAHeaderAndThePage)
{
    // %2C decodes to the comma that separates sections. A web answer starts with the HTML header,
    // and [!sub] still writes '/' as %2f.
    const TProgramRun run = RunCgi("dir=Help&sub=x/y&form=page&eintrag=Zandrel%2CTiming&ini=Sets/Test+Set.zco");
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Out, HtmlHeader + "<p>Zandrel,Timing: Move 18, Fields 32, sub x%2fy</p>\ntiming");
    EXPECT_EQ(run.Err, "");
}

TEST_F(Zco2HtmlProgram, CgiWithAMissingTemplateSendsBothHeadersAndNamesPathsInsideTheFolder)
{
    const TProgramRun run = RunCgi("dir=Help&form=none&eintrag=A");
    EXPECT_EQ(run.ExitCode, 0);
    // In a web answer, the missing template is named by its path inside the program folder, not by
    // its full path.
    EXPECT_EQ(run.Out, HtmlHeader + PlainHeader + "Konnte Vorlage nicht \xF6" "ffnen: Help/none.tmpl\n");

    // An empty query leaves dir and form empty, so the template path is just ".tmpl" and the data
    // file is "daten.ini".
    const TProgramRun empty = RunCgi("");
    EXPECT_EQ(empty.Out, HtmlHeader + PlainHeader + "Konnte Vorlage nicht \xF6" "ffnen: .tmpl\n");
    EXPECT_EQ(empty.Err, "Could not open INI file: daten.ini \n");

    const TProgramRun missingIni = RunCgi("dir=Help&form=page&eintrag=A&ini=Sets/none.zco");
    EXPECT_EQ(missingIni.Err, "Could not open INI file: Sets/none.zco \n");
}

TEST_F(Zco2HtmlProgram, CgiEscapesEveryRequestValueItShows)
{
    WriteFile(Folder + "Help/values.tmpl", "[dir] | [sub] | [subUp] | [sec] | [!sub] | [durMove]");
    // This query sets sub to <b>"x'/y and eintrag to <i>, and a web answer escapes each shown
    // request value for HTML. [subUp] is sub cut after its last '/'. [durMove] is empty because
    // the data has no section of that name.
    const std::string query = "dir=Help&form=values&sub=%3Cb%3E%22x'/y&eintrag=%3Ci%3E";
    EXPECT_EQ(RunCgi(query).Out,
              HtmlHeader + "Help | &lt;b&gt;&quot;x&#39;/y | &lt;b&gt;&quot;x&#39;/ | &lt;i&gt; | &lt;b&gt;&quot;x&#39;%2fy | ");
    // The INI data is the installer's own and stays as written.
    EXPECT_EQ(RunCgi("dir=Help&form=values&eintrag=Eintrag+A").Out, HtmlHeader + "Help |  |  | Eintrag A |  | 77");
    // Run locally, the page is what it always was.
    EXPECT_EQ(Run(query).Out, "Help | <b>\"x'/y | <b>\"x'/ | <i> | <b>\"x'%2fy | ");

    // Request values inside the failure messages are escaped too, on both output streams.
    const TProgramRun hostile = RunCgi("dir=Help&form=%3Cscript%3Ealert(1)%3C/script%3E&eintrag=A"
                                       "&ini=Sets/%3Cimg%20src=x%3E.zco");
    EXPECT_EQ(hostile.ExitCode, 0);
    EXPECT_EQ(hostile.Out, HtmlHeader + PlainHeader + "Konnte Vorlage nicht \xF6" "ffnen: "
                                                      "Help/&lt;script&gt;alert(1)&lt;/script&gt;.tmpl\n");
    EXPECT_EQ(hostile.Err, "Could not open INI file: Sets/&lt;img src=x&gt;.zco \n");
    // Neither stream names the program folder, so a web answer reveals no path outside it.
    EXPECT_EQ((hostile.Out + hostile.Err).find(Folder), std::string::npos);
}

TEST_F(Zco2HtmlProgram, CgiIsRecognisedByItsEnvironmentAndIgnoresCommandLineWords)
{
    const std::string page = "dir=Help&form=page&eintrag=Timing&ini=Sets/Test+Set.zco&out=Out/page.html";
    // With no literal '=' or '&', the query is one encoded word that is also passed as an
    // argument. The answer matches the decoded QUERY_STRING, and as a web request no out file is
    // written.
    const std::string encoded = "dir%3DHelp%26form%3Dpage%26eintrag%3DTiming%26ini%3DSets/Test+Set.zco"
                                "%26out%3DOut/page.html";
    EXPECT_EQ(RunCgi(encoded, {page}).Out, HtmlHeader + "<p>Timing: Move 18, Fields , sub </p>\ntiming");
    EXPECT_FALSE(fs::exists(Folder + "Out/page.html"));

    // The plain argument carries an absolute ini path and an out file, yet the run is judged as a
    // web request. The ini path in the query is refused, and nothing is written.
    const TProgramRun outside = RunCgi("dir%3DHelp%26form%3Dpage%26ini%3D%2Fetc%2Fhostname",
                                       {"dir=Help&form=page&ini=/etc/hostname&out=Out/page.html"});
    EXPECT_EQ(outside.ExitCode, 1);
    EXPECT_EQ(outside.Out, Refusal("ini"));
    EXPECT_FALSE(fs::exists(Folder + "Out/page.html"));

    // In a web request, -h given as an argument shows no usage.
    EXPECT_EQ(RunCgi("dir=Help&form=page&eintrag=Eintrag+A", {"-h"}).Out,
              HtmlHeader + "<p>Eintrag A: Move 77, Fields , sub </p>\n");
    // A server that sets no QUERY_STRING asks for nothing.
    const TProgramRun noQuery = RunProgram(Program(), {page}, {"GATEWAY_INTERFACE=CGI/1.1"});
    // With no QUERY_STRING the request has no parameters at all, so the argument is ignored and
    // the empty template path fails.
    EXPECT_EQ(noQuery.Out, HtmlHeader + PlainHeader + "Konnte Vorlage nicht \xF6" "ffnen: .tmpl\n");
    // Without arguments QUERY_STRING alone still makes a web request.
    EXPECT_EQ(RunProgram(Program(), {}, {"QUERY_STRING=" + page}).Out,
              HtmlHeader + "<p>Timing: Move 18, Fields , sub </p>\ntiming");
    // QUERY_STRING without GATEWAY_INTERFACE and without arguments is answered as a web request
    // too: it gets the HTML header and writes no file.
    EXPECT_FALSE(fs::exists(Folder + "Out/page.html"));
}

TEST_F(Zco2HtmlProgram, CgiTakesMalformedQueries)
{
    std::string thousandsOfPairs;
    // Each group adds a bare %, an undecodable %zz, a short %4 and an empty key, and 5000 groups
    // make a very long query. Every malformed query must still end with exit code 0 and the HTML
    // header.
    for (int i = 0; i < 5000; ++i)
        thousandsOfPairs += "p" + std::to_string(i) + "=%&%zz=%4&=&";
    for (const std::string& query : {std::string("%"), std::string("%zz%"), std::string("=&=&&=="),
                                     std::string("&&&&"), std::string("dir=Help&form=page%"), thousandsOfPairs}) {
        const TProgramRun run = RunCgi(query);
        EXPECT_EQ(run.ExitCode, 0) << query.substr(0, 40);
        EXPECT_EQ(run.Out.substr(0, HtmlHeader.size()), HtmlHeader) << query.substr(0, 40);
    }
}

TEST_F(Zco2HtmlProgram, CgiNeverWritesAFile)
{
    const TProgramRun run = RunCgi("dir=Help&form=page&eintrag=Timing&ini=Sets/Test+Set.zco&out=Out/page.html");
    // Even with a valid out=, a web request puts the page on standard output instead.
    EXPECT_EQ(run.Out, HtmlHeader + "<p>Timing: Move 18, Fields , sub </p>\ntiming");
    EXPECT_FALSE(fs::exists(Folder + "Out/page.html"));
}

TEST_F(Zco2HtmlProgram, CgiRefusesPathsOutsideTheProgramFolder)
{
    WriteFile(Folder + "outside.zco", "[Timing]\ndurMove=99\n");
    const struct {
        const char* query;
        const char* parameter;
    } cases[] = {
        {"dir=/etc&form=passwd&eintrag=A", "dir"},
        {"dir=..&form=x&eintrag=A", "dir"},
        {"dir=Help%2F..%2F..&form=page&eintrag=A", "dir"},
        {"dir=Help&sub=../up&form=page&eintrag=A", "sub"},
        {"dir=Help&form=..\\..\\x&eintrag=A", "form"},
        {"dir=Help&form=page&eintrag=Timing&ini=/etc/passwd", "ini"},
        {"dir=Help&form=page&eintrag=Timing&ini=C:\\x.zco", "ini"},
        {"dir=Sets&form=page&eintrag=Timing&ini=Sets/../../outside.zco", "ini"},
    };
    // Each case is refused for the named parameter before any page is built. This covers absolute
    // paths, drive paths and any ".." part, also when written with %2F or backslashes.
    for (const auto& c : cases)
        ExpectRefused(c.query, c.parameter);
}

TEST_F(Zco2HtmlProgram, CgiFollowsLinksOnlyInsideTheProgramFolder)
{
    const std::string outside = MakeTemporaryFolder() + "/";
    WriteFile(outside + "page.tmpl", "secret page");
    WriteFile(outside + "daten.ini", "[A]\ndurMove=1\n");
    WriteFile(outside + "x.zco", "[Timing]\ndurMove=99\n");
    // These links lead to the second folder: a whole folder, one template, one database and, in
    // Mixed, only daten.ini. Inside and inside.zco are relative links that stay within the program
    // folder.
    fs::create_directory_symlink(outside, Folder + "Linked");
    fs::create_symlink(outside + "page.tmpl", Folder + "Help/away.tmpl");
    fs::create_symlink(outside + "x.zco", Folder + "Sets/away.zco");
    WriteFile(Folder + "Mixed/page.tmpl", "[durMove]");
    fs::create_symlink(outside + "daten.ini", Folder + "Mixed/daten.ini");
    fs::create_directory_symlink("Help", Folder + "Inside");
    fs::create_symlink("Test Set.zco", Folder + "Sets/inside.zco");

    const struct {
        const char* query;
        const char* parameter;
    } refused[] = {
        {"dir=Linked&form=page&eintrag=A", "dir"},
        {"dir=Linked&form=missing&eintrag=A", "dir"},
        {"dir=Help&form=away&eintrag=A", "form"},
        {"dir=Help&form=page&eintrag=Timing&ini=Sets/away.zco", "ini"},
        {"dir=Mixed&form=page&eintrag=A", "dir"},
    };
    // A web request refuses a path whose link leads out of the program folder, even for a template
    // that does not exist there, and even when only the folder's data file leads out.
    for (const auto& c : refused)
        ExpectRefused(c.query, c.parameter);
    // Links that stay inside the program folder are followed normally.
    EXPECT_EQ(RunCgi("dir=Inside&form=page&eintrag=Timing&ini=Sets/inside.zco").Out,
              HtmlHeader + "<p>Timing: Move 18, Fields , sub </p>\ntiming");
    // Run locally, links lead wherever they point.
    EXPECT_EQ(Run("dir=Linked&form=page&eintrag=A").Out, "secret page");
    // The second folder lies outside the fixture's folder, so TearDown would not remove it.
    fs::remove_all(outside);
}

TEST_F(Zco2HtmlProgram, SurvivesBinaryAndHugeFiles)
{
    // Bytes of every value, rich in brackets, "=" and line ends, a few megabytes each.
    std::string bytes;
    // A fixed multiply-add step on seed gives the same byte stream each run, and draw is the top
    // eight bits, 0 to 255. A draw below 16 picks one of eight marker characters; for example,
    // draw 9 gives index 1, ']'. Any other draw is used as the byte itself.
    unsigned seed = 12345;
    for (int i = 0; i < 3'000'000; ++i) {
        seed = seed * 134775813u + 1u;
        const unsigned draw = seed >> 24;
        bytes += draw < 16 ? "[]=\n?:!%"[draw % 8] : static_cast<char>(draw);
    }
    WriteFile(Folder + "Help/binary.tmpl", bytes);
    WriteFile(Folder + "Sets/binary.zco", bytes);
    const TProgramRun run = Run("dir=Help&form=binary&eintrag=Zandrel,Timing&ini=Sets/binary.zco&out=Out/binary.html");
    EXPECT_EQ(run.ExitCode, 0);
    // With out= given, neither stream gets any text, even though the binary data serves as both
    // template and database.
    EXPECT_EQ(run.Out + run.Err, "");
    EXPECT_TRUE(fs::exists(Folder + "Out/binary.html"));
}

TEST_F(Zco2HtmlProgram, CommandLineStillTakesAbsolutePaths)
{
    // A command-line run accepts an absolute ini path that a web request would refuse. The space
    // needs no encoding because the whole string is one argument.
    const TProgramRun run = Run("dir=Help&form=page&eintrag=Timing&ini=" + Folder + "Sets/Test Set.zco");
    EXPECT_EQ(run.Out, "<p>Timing: Move 18, Fields , sub </p>\ntiming");
}

} // namespace
} // namespace zandrel::helpgen::testing
