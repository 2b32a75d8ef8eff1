#pragma once
// Runs a helper program without a window, collecting its standard output as lines.
#include "workbench/frame/OutputLines.h"

#include <QString>
#include <stdexcept>
#include <string>
#include <vector>

namespace zandrel::workbench {

constexpr int RunHiddenWaitMs = 5000;

// Raised when the program cannot be found or started: "Could not find file <name>".
class ERunHidden : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Starts `program` (a path, or a name searched on PATH) with `arguments` as its one
// argument, reads its output until it ends and waits up to 5000 ms for it to exit.
// A child that neither writes nor ends for 5000 ms, or does not exit after its
// output ended, is killed. Returns the exit code, or -1 for a child that was killed
// or crashed. Each line goes to `output`, then to `onLine` when set.
int RunHidden(const QString& program, const QString& arguments, std::vector<std::string>& output,
              const TOutputLines::LineSink& onLine = {});

} // namespace zandrel::workbench
