/*
 * Tests the functions behind the template chooser without any widget. ListTemplates turns a folder
 * into ordered items that each carry a display text and a file. DefaultTemplateIndex picks the
 * item to preselect. ScanTemplate strips the marker lines and records where they stood.
 * CompleteTemplate uses those recorded positions to rebuild the text with the description replaced
 * and the header inserted, which is why each case below feeds ScanTemplate's result straight into
 * it.
 */
#include "management/TemplateList.h"
#include "management/TemplatePreview.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

namespace zandrel::management {
namespace {

using Lines = std::vector<std::string>;

TEST(TemplateList, BlankFileThenStandardThenTheRestSorted)
{
    test::TScratchDir dir;
    // "C.ZRB" is listed but "notes.txt" is not, so the extension is matched without regard to
    // case. "C" sorts after "b", so names are ordered case-insensitively.
    for (const char* name : {"b.zrb", "Standard.zrb", "a.zrb", "C.ZRB", "notes.txt"})
        dir.Write(name, "");
    const auto items = ListTemplates(dir.Path);
    Lines texts;
    for (const TTemplateItem& item : items)
        texts.push_back(item.Text);
    EXPECT_EQ(texts, (Lines{"[Blank file]", "Standard", "a", "b", "C"}));
    // Index 1 is "Standard", the item right after the blank entry.
    EXPECT_EQ(DefaultTemplateIndex(items), 1u);
    // Each item keeps the file's real name, capitals and extension included, even though its text
    // shows neither.
    EXPECT_EQ(items[4].File, dir.Path / "C.ZRB");
    // The blank entry has no file, which is how it is told apart from a real template.
    EXPECT_TRUE(items[0].File.empty());
}

TEST(TemplateList, WithoutStandardTheBlankFileIsChosen)
{
    test::TScratchDir dir;
    dir.Write("x.zrb", "");
    // Without a "Standard" template, the default falls back to the blank entry at index 0.
    EXPECT_EQ(DefaultTemplateIndex(ListTemplates(dir.Path)), 0u);
}

TEST(TemplatePreview, RemovesMarkersAndRecordsTheirPlaces)
{
    // Markers are recognised after trimming surrounding spaces, but only in upper case: the
    // lower-case header marker stays as an ordinary line.
    const TTemplatePreview preview = ScanTemplate({
        "name X",
        "  ; !TEMPLATEDESCRIPTION  ",
        "; first",
        "; second",
        "; !ENDTEMPLATEDESCRIPTION",
        "; !INSERTTEMPLATEHEADER",
        "; !inserttemplateheader",
        "bank Main",
    });
    EXPECT_EQ(preview.Lines, (Lines{"name X", "; first", "; second", "; !inserttemplateheader", "bank Main"}));
    // Positions index into the stripped Lines. Once the start marker is removed, "; first" is at 1
    // and "; second" at 2, so DescStart 1 and DescEnd 2 mark the first and last description lines.
    EXPECT_EQ(preview.DescStart, 1);
    EXPECT_EQ(preview.DescEnd, 2);
    // Both the end marker and the header marker are removed, so HeaderPos 3 is the index of the
    // line that followed the header marker.
    EXPECT_EQ(preview.HeaderPos, 3);
}

struct TCompletionCase {
    const char* What;
    Lines Template;
    Lines Expected;
};

TEST(TemplatePreview, CompletesTemplatesWithHeaderAndDescription)
{
    // The header's empty middle line is copied through unchanged in every expected result.
    const Lines header = {"; header 1", "", "; header 3"};
    const std::vector<TCompletionCase> cases = {
        {"blank file", {}, {}},
        {"description at the top, marker right after it",
         {"; !TEMPLATEDESCRIPTION", "; about", "; more", "; !ENDTEMPLATEDESCRIPTION", "; !INSERTTEMPLATEHEADER",
          "name X", "bank Main"},
         {"; Zandrel program", "; header 1", "", "; header 3", "name X", "bank Main"}},
        {"no markers: header after the first line", {"name X", "bank Main", "move"},
         {"name X", "; header 1", "", "; header 3", "bank Main", "move"}},
        {"one line only: header appended", {"name X"}, {"name X", "; header 1", "", "; header 3"}},
        {"marker last after an empty line", {"name X", "", "; !INSERTTEMPLATEHEADER"},
         {"name X", "", "; header 1", "", "; header 3"}},
        {"header before the description",
         {"; !INSERTTEMPLATEHEADER", "; !TEMPLATEDESCRIPTION", "; about", "; !ENDTEMPLATEDESCRIPTION", "name X"},
         {"; header 1", "", "; header 3", "; Zandrel program", "name X"}},
        {"end marker without start keeps the lines", {"a", "; !ENDTEMPLATEDESCRIPTION", "b"},
         {"a", "; header 1", "", "; header 3", "b"}},
    };
    // What labels a failing case, because all cases share one EXPECT.
    for (const TCompletionCase& c : cases)
        EXPECT_EQ(CompleteTemplate(ScanTemplate(c.Template), header), c.Expected) << c.What;
}

} // namespace
} // namespace zandrel::management
