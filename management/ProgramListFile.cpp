/*
 * Reads and writes program list files, resolving each listed path to a display name on load.
 */
#include "management/ProgramListFile.h"

#include "core/FileIo.h"
#include "core/Text.h"
#include "management/ProgramDisplayName.h"

#include <stdexcept>

namespace zandrel::management {

void SaveProgramList(const std::filesystem::path& file, const std::vector<TStoreProgData>& programs)
{
    std::string contents;
    for (const TStoreProgData& program : programs)
        contents += program.Path.string() + "\r\n";
    if (!WriteFileAtomically(file, contents))
        throw std::runtime_error("Unable to write to " + file.string());
}

TProgramListContents LoadProgramList(const std::filesystem::path& file)
{
    TProgramListContents contents;
    for (const std::string& line : ReadFileLines(file, TFileKind::ProgramList)) {
        const std::string text = Trim(line);
        if (text.empty())
            continue;
        // Because of std::filesystem's operator/, an absolute line replaces the folder instead of
        // being appended to it.
        const std::filesystem::path path = file.parent_path() / text;
        try {
            std::string name = ProgramDisplayName(path);
            if (!name.empty())
                contents.Programs.push_back({std::move(name), path});
        } catch (const EProgramNameUnreadable& unreadable) {
            contents.Unreadable.push_back(unreadable.what());
        }
    }
    return contents;
}

} // namespace zandrel::management
