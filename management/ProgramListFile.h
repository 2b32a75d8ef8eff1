#pragma once
// Program list files (".zpl"): one program file path per line, in selection order.
#include "management/StoreProgData.h"

#include <filesystem>
#include <string>
#include <vector>

namespace zandrel::management {

inline const char* const ProgramListFilter = "Zandrel program list (*.zpl)";

struct TProgramListContents {
    std::vector<TStoreProgData> Programs;
    // Listed files that could not be read, one message each.
    std::vector<std::string> Unreadable;
};

// Writes the whole file or nothing; throws std::runtime_error("Unable to write to ...").
void SaveProgramList(const std::filesystem::path& file, const std::vector<TStoreProgData>& programs);

// Files without a program name are left out silently, files that cannot be read with
// a message. A relative path is taken relative to the list file's folder. Throws
// "Cannot open file ..." when the list itself cannot be read.
TProgramListContents LoadProgramList(const std::filesystem::path& file);

} // namespace zandrel::management
