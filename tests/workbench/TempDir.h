/*
 * Creates a uniquely named folder under the system temporary directory when constructed and
 * deletes it, with all its contents, when destroyed. Copying is disabled, so only one object ever
 * removes a given folder.
 */
#pragma once
// A fresh folder for one test, removed with everything in it afterwards.
#include <filesystem>
#include <stdexcept>
#include <stdlib.h>
#include <string>

namespace zandrel::workbench {

class TTempDir {
public:
    TTempDir()
    {
        // mkdtemp replaces the trailing XXXXXX in place, so the pattern has to sit in a writable
        // buffer and end with exactly those six characters.
        std::string pattern = (std::filesystem::temp_directory_path() / "zandrel-wb-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary folder");
        Folder = pattern;
    }
    ~TTempDir()
    {
        std::error_code error;
        // Owner permissions are restored on the folder and added to every entry first, so
        // read-only content left by a test does not stop remove_all; errors go into error_code
        // rather than throwing from the destructor.
        std::filesystem::permissions(Folder, std::filesystem::perms::owner_all, error);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Folder, error))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, error);
        std::filesystem::remove_all(Folder, error);
    }
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    const std::filesystem::path& Path() const { return Folder; }

private:
    std::filesystem::path Folder;
};

} // namespace zandrel::workbench
