/*
 * Tests that every shipped template, completed with the shared header, becomes a program that
 * loads under the standard option set. ListTemplates lists the template files. ScanTemplate finds
 * the description range, and CompleteTemplate joins the template with the header lines. A fresh
 * simulation then loads each result.
 */
#include "core/Random.h"
#include "core/FileIo.h"
#include "engine/RoboSim.h"
#include "management/TemplateList.h"
#include "management/TemplatePreview.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

namespace zandrel::management {
namespace {

// Tests run in the program directory, beside the shipped data folders.
TEST(ShippedTemplates, EveryTemplateWithItsHeaderLoadsUnderZl3Standards)
{
    // The completed programs are written here, because loading takes a file path.
    test::TScratchDir dir;
    const std::vector<std::string> header = ReadFileLines("Templates/TemplateHeader.txt", TFileKind::Text);
    const auto items = ListTemplates("Templates");
    // Item 0 is skipped by the loop, and item 1 must be the standard template.
    ASSERT_GE(items.size(), 5u);
    EXPECT_EQ(items[1].Text, "standard");
    for (size_t i = 1; i < items.size(); ++i) {
        const TTemplatePreview preview = ScanTemplate(ReadFileLines(items[i].File, TFileKind::Text));
        // The description range must start at zero or later and must not end before it starts.
        EXPECT_GE(preview.DescStart, 0) << items[i].Text;
        EXPECT_LE(preview.DescStart, preview.DescEnd) << items[i].Text;
        std::string source;
        for (const std::string& line : CompleteTemplate(preview, header))
            source += line + "\n";
        // The header's first line must open the completed source, which shows the header came
        // first.
        EXPECT_TRUE(source.starts_with("; Zandrel program\n")) << items[i].Text;
        TRandom random;
        // A fresh simulation for each template means each one must load exactly one program on its
        // own.
        TRoboSim sim(random);
        sim.OptionSet.LoadFromFile("OptionSets/Standards.zco");
        ASSERT_EQ(sim.OptionSet.OptSetTitle, "ZL3 Standards");
        EXPECT_NO_THROW(sim.LoadProgram(dir.Write(items[i].Text + ".zrb", source).string())) << items[i].Text;
        EXPECT_EQ(sim.ProgramCount(), 1) << items[i].Text;
    }
}

} // namespace
} // namespace zandrel::management
