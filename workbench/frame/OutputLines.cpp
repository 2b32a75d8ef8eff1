/*
 * Gathers characters into a pending line and passes it to the sink at each line break, or when the
 * length cap is reached.
 */
#include "workbench/frame/OutputLines.h"

namespace zandrel::workbench {

void TOutputLines::Emit()
{
    Sink(Pending);
    Pending.clear();
}

void TOutputLines::Feed(std::string_view chunk)
{
    for (const char c : chunk) {
        // An LF right after a CR is dropped, so CR LF ends one line, not two.
        const bool newlineAfterReturn = c == '\n' && AfterCarriageReturn;
        AfterCarriageReturn = c == '\r';
        if (newlineAfterReturn)
            continue;
        if (c == '\r' || c == '\n') {
            Emit();
            continue;
        }
        Pending += c;
        if (Pending.size() == MaxLineLength)
            Emit();
    }
}

void TOutputLines::Finish()
{
    if (!Pending.empty())
        Emit();
}

} // namespace zandrel::workbench
