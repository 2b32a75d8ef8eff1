#pragma once
// Registers the editor window with the main window: its "New Editor" button then
// creates and hosts editors that offer a new program (and, when the settings say so,
// the open dialog).
#include <string>

namespace zandrel::workbench {

class TEditForm;
class TMainForm;

void InstallEditorWindows(TMainForm& main);

// Hosts an editor on the file, without the template or open dialogs. None when the
// file cannot be read; `error` then says why.
TEditForm* OpenEditorOn(TMainForm& main, const std::string& fileName, std::string& error);

} // namespace zandrel::workbench
