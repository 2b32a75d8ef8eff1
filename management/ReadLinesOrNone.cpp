/*
 * Reads a source file's lines, returning no lines instead of any std::exception the read throws.
 */
#include "management/ReadLinesOrNone.h"

#include "core/FileIo.h"

namespace zandrel::management {

std::vector<std::string> ReadLinesOrNone(const std::filesystem::path& file)
{
    try {
        return ReadFileLines(file, TFileKind::Source);
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace zandrel::management
