#pragma once
// The tree of program files below a root folder: in each folder its sub-folders
// first, then its programs, each group sorted by name without regard to case.
#include "management/StoreProgData.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zandrel::management {

struct TProgramTreeNode {
    std::string Text;
    bool IsFolder = false;
    bool Compiled = false;
    TStoreProgData Program; // program nodes only
    std::vector<TProgramTreeNode> Children;
};

struct TProgramTree {
    std::vector<TProgramTreeNode> Nodes;
    int ProgramCount = 0;
};

// Called with the number of programs found so far, every this many programs and once
// at the end.
constexpr int ProgramCountStep = 50;
std::string ProgramsFoundHint(int count);

struct TTreeScanReport {
    std::function<void(int count)> OnCount;
    // A program file that could not be read, with the message to show.
    std::function<void(const std::string& message)> OnUnreadable;
};

// Program files are ".zbi" and ".zrb" files (any case) with a non-empty display
// name. Folders that cannot be listed are left out; links to folders are not
// followed, so a link back up the tree cannot make the scan endless.
TProgramTree ScanProgramTree(const std::filesystem::path& root, const TTreeScanReport& report = {});

} // namespace zandrel::management
