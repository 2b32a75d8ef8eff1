#pragma once
// Turns a child process's output, arriving in chunks, into lines.
#include <functional>
#include <string>
#include <string_view>

namespace zandrel::workbench {

class TOutputLines {
public:
    using LineSink = std::function<void(const std::string&)>;
    static constexpr size_t MaxLineLength = 256;

    explicit TOutputLines(LineSink sink) : Sink(std::move(sink)) {}

    // A line ends at LF, CR or CR LF, and is cut after 256 characters.
    void Feed(std::string_view chunk);
    // Passes on what is left after the output ended.
    void Finish();

private:
    LineSink Sink;
    std::string Pending;
    bool AfterCarriageReturn = false;

    void Emit();
};

} // namespace zandrel::workbench
