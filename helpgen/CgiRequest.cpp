/*
 * Decides whether a run is a CGI request and checks that the paths a request names stay inside a
 * base folder. FirstEscapingParameter first rejects parameters whose written form leaves the
 * folder, then resolves the files the request would read with ResolvesInsideFolder. That check
 * canonicalises both folder and path and compares them component by component, with
 * HasDanglingLink refusing any path that passes through a link to nothing.
 */
#include "helpgen/CgiRequest.h"

#include "helpgen/Paths.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>
#include <utility>

namespace zandrel::helpgen {

namespace fs = std::filesystem;

bool IsCgiRequest(size_t argumentCount, const TCgiEnvironment& environment)
{
    // With GATEWAY_INTERFACE unset and QUERY_STRING set, a count of 1 (the program path alone) is
    // a request, while a count of 2 is not.
    return environment.GatewayInterface || (argumentCount < 2 && environment.QueryString);
}

namespace {

// A link to nothing cannot be resolved, so where it would lead once its target
// appears is unknown.
bool HasDanglingLink(const fs::path& path)
{
    // Each prefix of the path is tested in turn, so a dangling link is found at any component, not
    // only the last.
    fs::path prefix;
    for (const fs::path& part : path) {
        prefix /= part;
        std::error_code error;
        if (fs::is_symlink(fs::symlink_status(prefix, error)) && !fs::exists(prefix, error))
            return true;
    }
    return false;
}

} // namespace

bool ResolvesInsideFolder(std::string_view folder, std::string_view path)
{
    const auto nativeFolder = NativePath(folder.empty() ? std::string_view(".") : folder);
    const auto nativePath = NativePath(path);
    if (!nativeFolder || !nativePath)
        return false;
    std::error_code error;
    // The folder must exist: canonical fails otherwise and the answer is false.
    const fs::path resolvedFolder = fs::canonical(*nativeFolder, error);
    if (error)
        return false;
    const fs::path absolutePath = fs::absolute(*nativePath, error);
    if (error)
        return false;
    // Links are resolved only as far as the path exists, so a file not yet created is judged by
    // where its existing folders lead.
    const fs::path resolvedPath = fs::weakly_canonical(absolutePath, error);
    if (error || HasDanglingLink(absolutePath))
        return false;
    // True when the resolved folder's components all lead the resolved path's; comparing
    // components instead of characters keeps "/base2" from matching "/base".
    return std::mismatch(resolvedFolder.begin(), resolvedFolder.end(), resolvedPath.begin(), resolvedPath.end())
               .first == resolvedFolder.end();
}

std::optional<std::string> FirstEscapingParameter(const TRequest& request, const TPageFiles& files,
                                                  const std::string& baseDir)
{
    const std::array<std::pair<const char*, const std::string*>, 4> written{{
        {"dir", &request.Dir}, {"sub", &request.Sub}, {"form", &request.Form}, {"ini", &request.Ini}}};
    for (const auto& [name, value] : written) {
        if (!StaysInsideFolder(*value))
            return name;
    }
    // The template folder first, so a link in dir is blamed on dir even when the
    // template behind it is missing.
    const std::array<std::pair<const char*, const std::string*>, 3> read{{
        {"dir", &files.TemplateDir}, {"form", &files.Template}, {request.Ini.empty() ? "dir" : "ini", &files.Database}}};
    // The database is blamed on ini only when the request gave one; otherwise it came from dir, so
    // dir is named.
    for (const auto& [name, path] : read) {
        if (!ResolvesInsideFolder(baseDir, *path))
            return name;
    }
    return std::nullopt;
}

} // namespace zandrel::helpgen
