#pragma once
// Opens what the workbench was started with: an editor per program source, one
// simulation with the compiled programs, a simulation window per replay, the option set
// editor per option set.
#include "workbench/app/CommandLineFiles.h"

#include <string>
#include <vector>

class QWidget;

namespace zandrel::workbench {

class TMainForm;

// Everything that could not be opened, with `problems` found before (the data
// folder's), is reported before the option set editors show, as they are modal.
void OpenCommandLineFiles(TMainForm& main, const TCommandLineFiles& files, std::vector<std::string> problems = {});

// Each problem on the error output and, all together, in one message box.
void ReportStartProblems(QWidget* parent, const std::vector<std::string>& problems);

} // namespace zandrel::workbench
