/*
 * Connects editor windows to the main window: a factory for new editors and a helper that hosts an
 * editor on an existing file. Both build the form through CreateEditor, which makes a file name
 * change refresh the frame's caption.
 */
#include "workbench/editor/EditorWindows.h"

#include "workbench/editor/EditForm.h"
#include "workbench/frame/MainForm.h"

#include <QTimer>

namespace zandrel::workbench {

namespace {

TEditForm* CreateEditor(TMainForm& frame)
{
    auto* form = new TEditForm(frame.Settings());
    // The frame is captured by reference, so it must outlive the form.
    form->OnFileNameChange = [&frame] { frame.RefreshCaption(); };
    return form;
}

} // namespace

void InstallEditorWindows(TMainForm& main)
{
    main.SetFactory(THostedKind::Editor, [](TMainForm& frame) -> THostedForm* {
        TEditForm* form = CreateEditor(frame);
        // Once hosted and shown, so that the dialogs appear over it.
        QTimer::singleShot(0, form, [form, &frame] {
            form->NewFile(true);
            if (frame.Settings().NewEditorOpensOpenProgDlg)
                form->OpenBtnClick();
        });
        return form;
    });
}

TEditForm* OpenEditorOn(TMainForm& main, const std::string& fileName, std::string& error)
{
    TEditForm* form = CreateEditor(main);
    if (!form->LoadFromFile(fileName, &error)) {
        // The form was never hosted, so it is deleted here rather than handed to the main window.
        delete form;
        return nullptr;
    }
    main.HostNewWindow(THostedKind::Editor, form);
    return form;
}

} // namespace zandrel::workbench
