#pragma once
// Registers the editor window with the main window: its "New Editor" button then
// creates and hosts editors that offer a new program (and, when the settings say so,
// the open dialog).
namespace zandrel::workbench {

class TMainForm;

void InstallEditorWindows(TMainForm& main);

} // namespace zandrel::workbench
