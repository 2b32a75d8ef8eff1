#include "workbench/EditorWindows.h"

#include "workbench/EditForm.h"
#include "workbench/MainForm.h"

#include <QTimer>

namespace zandrel::workbench {

void InstallEditorWindows(TMainForm& main)
{
    main.SetFactory(HostedKind::Editor, [](TMainForm& frame) -> THostedForm* {
        auto* form = new TEditForm(frame.Settings());
        form->OnFileNameChange = [&frame] { frame.RefreshCaption(); };
        // Once hosted and shown, so that the dialogs appear over it.
        QTimer::singleShot(0, form, [form, &frame] {
            form->NewFile(true);
            if (frame.Settings().NewEditorOpensOpenProgDlg)
                form->OpenBtnClick();
        });
        return form;
    });
}

} // namespace zandrel::workbench
