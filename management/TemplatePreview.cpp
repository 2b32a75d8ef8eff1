/*
 * Turns a template's text into a new program in two steps. ScanTemplate removes the marker lines
 * and records their places as indices into the remaining text. CompleteTemplate then inserts the
 * shared header at the recorded place and shrinks the description block to a single replacement
 * line.
 */
#include "management/TemplatePreview.h"

#include "core/Text.h"

#include <algorithm>

namespace zandrel::management {

TTemplatePreview ScanTemplate(std::vector<std::string> lines)
{
    TTemplatePreview preview;
    size_t i = 0;
    // i is not advanced after an erase, so the line that moved up into place i is examined next.
    while (i < lines.size()) {
        const std::string text = Trim(lines[i]);
        const int index = static_cast<int>(i);
        if (text == DescriptionStartMarker)
            preview.DescStart = index;
        else if (text == DescriptionEndMarker)
            preview.DescEnd = index - 1;
        else if (text == InsertHeaderMarker)
            preview.HeaderPos = index;
        else {
            ++i;
            continue;
        }
        lines.erase(lines.begin() + index);
    }
    preview.Lines = std::move(lines);
    return preview;
}

std::vector<std::string> CompleteTemplate(const TTemplatePreview& preview, const std::vector<std::string>& header)
{
    // Each line remembers whether it belongs to the description, so the block is
    // found again wherever the header went in.
    struct TLine {
        std::string Text;
        bool Description;
    };
    // A missing marker or an end before the start means no description is removed.
    const bool hasDescription = preview.DescStart >= 0 && preview.DescEnd >= 0 && preview.DescStart <= preview.DescEnd;
    std::vector<TLine> lines;
    for (size_t i = 0; i < preview.Lines.size(); ++i) {
        const int index = static_cast<int>(i);
        lines.push_back({preview.Lines[i], hasDescription && index >= preview.DescStart && index <= preview.DescEnd});
    }
    // Into empty text no header goes in.
    if (!lines.empty()) {
        // A negative position is treated as 0, and one past the end appends the header.
        const size_t at = std::min(static_cast<size_t>(std::max(preview.HeaderPos, 0)), lines.size());
        std::vector<TLine> headerLines;
        for (const std::string& text : header)
            headerLines.push_back({text, false});
        // Header lines are flagged as non-description, so they survive even when inserted inside
        // the block, which then lies split around them.
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), headerLines.begin(), headerLines.end());
    }
    std::vector<std::string> result;
    bool replaced = false;
    for (TLine& line : lines) {
        if (!line.Description)
            result.push_back(std::move(line.Text));
        else if (!replaced) {
            result.push_back(DescriptionReplacement);
            replaced = true;
        }
    }
    return result;
}

} // namespace zandrel::management
