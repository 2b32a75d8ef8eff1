#pragma once
// The source lines of one assembly and the line the first pass stands on. The
// define machinery reads ahead through it when a define body runs over several lines.
#include <cstdint>
#include <string>
#include <vector>

namespace zandrel {

struct TSourceCursor {
    const std::vector<std::string>& Source;
    int32_t LineIndex = -1; // 0-based; -1 before the first line

    bool AtLastLine() const { return LineIndex + 1 >= static_cast<int32_t>(Source.size()); }
    // The raw text of a 1-based line; "" outside the source.
    std::string TextOfLine(int32_t line) const
    {
        return (line >= 1 && line <= static_cast<int32_t>(Source.size())) ? Source[static_cast<size_t>(line - 1)]
                                                                            : std::string();
    }
};

} // namespace zandrel
