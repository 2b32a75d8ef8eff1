#pragma once
// A template's text without its marker lines, where its description lies and where
// the shared header goes, and the new program made of it.
#include <string>
#include <vector>

namespace zandrel::management {

inline const char* const DescriptionStartMarker = "; !TEMPLATEDESCRIPTION";
inline const char* const DescriptionEndMarker = "; !ENDTEMPLATEDESCRIPTION";
inline const char* const InsertHeaderMarker = "; !INSERTTEMPLATEHEADER";
inline const char* const DescriptionReplacement = "; Zandrel program";

struct TTemplatePreview {
    std::vector<std::string> Lines;
    int DescStart = -1;
    int DescEnd = -1;
    int HeaderPos = 1;
};

// Removes the marker lines (compared trimmed, case kept) and records their places.
TTemplatePreview ScanTemplate(std::vector<std::string> lines);

// The header lines go in at the header position (after the last line when it lies
// beyond it; not at all into an empty text). Then a description block, when one
// was found, is replaced by "; Zandrel program".
std::vector<std::string> CompleteTemplate(const TTemplatePreview& preview, const std::vector<std::string>& header);

} // namespace zandrel::management
