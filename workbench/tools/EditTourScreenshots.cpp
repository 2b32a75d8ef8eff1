// Saves pictures of an editor with a sample program and of a finished tournament for
// the documentation. Runs on any Qt platform; the build runs it on the offscreen one.
#include "core/FileIo.h"
#include "core/IniFile.h"
#include "management/FormSupport.h"
#include "workbench/editor/EditForm.h"
#include "workbench/widgets/EventMemo.h"
#include "workbench/settings/InterpreterOptions.h"
#include "workbench/tournament/TourForm.h"

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <filesystem>
#include <iostream>

namespace {

using namespace zandrel;
using namespace zandrel::workbench;

QPixmap EditorPicture(TInterpreterOptions& settings, const std::filesystem::path& data)
{
    TEditForm form(settings);
    form.setWindowTitle("Edit 1");
    form.resize(900, 620);
    form.show();
    form.findChild<TEventMemo*>("EditMemo")->setPlainText(
        management::LinesToText(ReadFileLines(data / "Programs" / "sniper.zrb", TFileKind::Source)));
    form.Compile();
    form.GoToLine(1, false);
    QApplication::processEvents();
    return form.grab();
}

// The shipped tournament option set with a shorter cycle limit, so that the picture
// is taken in seconds.
std::string QuickOptionSets(const std::filesystem::path& data, const QTemporaryDir& folder)
{
    // Only the copy is edited, never the shipped file. The temporary folder must stay alive until
    // the pictures are taken, which main ensures by owning it.
    const std::filesystem::path copy = std::filesystem::path(folder.path().toStdString()) / "Tournament.zco";
    WriteFileAtomically(copy, ReadFileBytes(data / "OptionSets" / "Tournament.zco", TFileKind::OptionSet));
    WriteIniString(copy, "Zandrel", "AutoTimeout", "20000");
    // The path ends with "/", like the other directory settings in main.
    return folder.path().toStdString() + "/";
}

QPixmap TournamentPicture(TInterpreterOptions& settings, const std::filesystem::path& data)
{
    TTourForm form(settings);
    form.setWindowTitle("Tour 1");
    form.resize(900, 520);
    form.show();
    std::vector<std::string> programs;
    for (const char* name : {"sniper.zrb", "hydra.zrb", "wanderer.zrb", "sentinel.zrb"})
        programs.push_back((data / "Programs" / name).string());
    form.SetPrograms(programs);
    // The controls are found by object name, so renaming them in the tournament form breaks this
    // tool.
    form.findChild<QRadioButton*>("EachVsAllRb")->setChecked(true);
    form.findChild<QSpinBox*>("CountEdit")->setValue(2);
    form.findChild<QSpinBox*>("JobsEdit")->setValue(2);
    form.findChild<QLineEdit*>("SeedEdit")->setText("20261212");
    // The count, jobs and seed are set before the run starts, so the run uses them.
    form.RunButtonClick();
    QApplication::processEvents();
    return form.grab();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Zandrel WS");
    // A wrong argument count exits with 2 and a failed save with 1, so a build can tell the two
    // apart.
    if (argc != 4) {
        std::cerr << "usage: zandrel-edit-tour-screenshots DATA_DIR EDITOR.png TOURNAMENT.png\n";
        return 2;
    }
    const std::filesystem::path data = argv[1];
    QTemporaryDir optionSets;
    TInterpreterOptions settings;
    // The option set folder is the temporary copy, so both forms see the shortened cycle limit.
    settings.OptionSetDir = QuickOptionSets(data, optionSets);
    settings.RobotRootDir = (data / "Programs").string() + "/";
    settings.DefaultOptionSet = "Tournament Arena";
    settings.FontName = "Courier New";
    settings.FontSize = 10;
    // The pointer is moved off every window, so no control under it shows a hint.
    QCursor::setPos(-100, -100);
    // Because of &&, the tournament picture is taken only after the editor picture was saved.
    if (EditorPicture(settings, data).save(argv[2]) && TournamentPicture(settings, data).save(argv[3]))
        return 0;
    std::cerr << "Unable to write the pictures " << argv[2] << " and " << argv[3] << '\n';
    return 1;
}
