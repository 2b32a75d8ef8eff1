/*
 * Builds the program tree for a root folder by walking it recursively with a private scanner whose
 * running program count is shared across all folder levels. Each folder's entries are split into
 * sub-folders and program files; sub-folders are sorted, scanned depth-first and placed first,
 * then the sorted programs follow. Unreadable program names and count steps are passed to the
 * caller's report callbacks while the scan runs, and ScanProgramTree reports the final count once
 * more at the end.
 */
#include "management/ProgramTree.h"

#include "core/Text.h"
#include "management/ProgramDisplayName.h"

#include <algorithm>
#include <system_error>

namespace zandrel::management {
namespace {

namespace fs = std::filesystem;

class TTreeScan {
public:
    explicit TTreeScan(const TTreeScanReport& report) : Report(report) {}

    std::vector<TProgramTreeNode> ScanFolder(const fs::path& folder)
    {
        std::vector<fs::path> folders;
        std::vector<TProgramTreeNode> programs;
        std::error_code error;
        // With an error_code the iterator never throws: a folder that cannot be opened yields no
        // entries and so an empty node list, and an error while advancing stops this folder with
        // the entries found so far kept.
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            const fs::directory_entry& entry = *it;
            std::error_code typeError;
            // A link to a folder passes is_directory but is excluded by is_symlink. It then fails
            // is_regular_file in the branch below, so it is neither scanned nor listed. Any
            // type-check error makes the test false.
            if (entry.is_directory(typeError) && !entry.is_symlink(typeError))
                folders.push_back(entry.path());
            else if (IsProgramFile(entry.path()) && entry.is_regular_file(typeError))
                AddProgram(entry.path(), programs);
        }
        std::vector<TProgramTreeNode> nodes;
        // Folders are sorted before recursing so each level's sub-folders come out in name order.
        SortByName(folders);
        for (const fs::path& sub : folders) {
            TProgramTreeNode node;
            node.Text = sub.filename().string();
            node.IsFolder = true;
            // The recursive call uses the same scanner, so Count keeps running across sub-folders.
            node.Children = ScanFolder(sub);
            nodes.push_back(std::move(node));
        }
        SortByText(programs);
        // Programs are appended after all folders of this level.
        std::move(programs.begin(), programs.end(), std::back_inserter(nodes));
        return nodes;
    }

    // Programs accepted so far in the whole scan; ScanProgramTree copies it into the tree when the
    // scan ends.
    int Count = 0;

private:
    void AddProgram(const fs::path& path, std::vector<TProgramTreeNode>& programs)
    {
        std::string name;
        try {
            // An unreadable file is reported and then skipped, because name stays empty after the
            // catch; a file whose display name is empty is skipped without a report.
            name = ProgramDisplayName(path);
        } catch (const EProgramNameUnreadable& unreadable) {
            if (Report.OnUnreadable)
                Report.OnUnreadable(unreadable.what());
        }
        if (name.empty())
            return;
        TProgramTreeNode node;
        node.Text = name;
        node.Compiled = IsCompiledProgramFile(path);
        node.Program = {name, path};
        programs.push_back(std::move(node));
        // With ProgramCountStep 50, a scan of 120 programs reports 50 and 100 here, then 120 from
        // ScanProgramTree.
        if (++Count % ProgramCountStep == 0 && Report.OnCount)
            Report.OnCount(Count);
    }

    static void SortByName(std::vector<fs::path>& folders)
    {
        std::sort(folders.begin(), folders.end(), [](const fs::path& a, const fs::path& b) {
            const std::string left = LowerCase(a.filename().string()), right = LowerCase(b.filename().string());
            // Names equal apart from case, such as "Bots" and "bots", are ordered by full path so
            // the order does not depend on listing order.
            return left != right ? left < right : a < b;
        });
    }

    static void SortByText(std::vector<TProgramTreeNode>& programs)
    {
        std::sort(programs.begin(), programs.end(), [](const TProgramTreeNode& a, const TProgramTreeNode& b) {
            const std::string left = LowerCase(a.Text), right = LowerCase(b.Text);
            // Texts equal apart from case fall back to comparing the program paths.
            return left != right ? left < right : a.Program.Path < b.Program.Path;
        });
    }

    // Held by reference, so the report must outlive the scan; ScanProgramTree passes its own
    // argument.
    const TTreeScanReport& Report;
};

} // namespace

std::string ProgramsFoundHint(int count)
{
    return std::to_string(count) + " programs found";
}

TProgramTree ScanProgramTree(const std::filesystem::path& root, const TTreeScanReport& report)
{
    TTreeScan scan(report);
    TProgramTree tree;
    tree.Nodes = scan.ScanFolder(root);
    tree.ProgramCount = scan.Count;
    // Reported even when the count is a multiple of the step, so 100 programs report 100 twice.
    if (report.OnCount)
        report.OnCount(tree.ProgramCount);
    return tree;
}

} // namespace zandrel::management
