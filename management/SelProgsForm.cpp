/*
 * Implements the program selection dialog: the program tree below the root folder, the ordered
 * selection list, and an information box for the program last highlighted in either. ScanTree
 * rebuilds the tree on every show and after every conversion. Tree items refer to TreePrograms by
 * index, and the selection list is redrawn from Selection after every change, so list rows and
 * selection indices match. Choosing another root closes the dialog with ResultChangeRoot, and
 * RunProgramSelection asks for the folder and opens the dialog again.
 */
#include "management/SelProgsForm.h"

#include "management/FormSupport.h"
#include "management/ProgramDisplayName.h"
#include "management/ProgramListFile.h"
#include "management/ProgramLoading.h"

#include <QApplication>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zandrel::management {
namespace {

// Item data holding the program's index in TreePrograms; folder items store -1.
constexpr int ProgramIndexRole = Qt::UserRole;
const QString WindowCaption = QStringLiteral("Select programs");

// Value labels let the mouse select their text so it can be copied.
QLabel* ValueLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long value is cut rather than widening the dialog.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

} // namespace

TSelProgsForm::TSelProgsForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SelProgsForm"));
    setWindowTitle(WindowCaption);
    BuildControls();
}

void TSelProgsForm::BuildControls()
{
    PathLabel = new QLabel(this);
    PathLabel->setObjectName(QStringLiteral("PathLabel"));
    PathLabel->setToolTip(QStringLiteral("Click to choose another root folder"));
    PathLabel->setCursor(Qt::PointingHandCursor);
    // Routes the label's mouse release through eventFilter, which closes the dialog just like the
    // "..." button.
    PathLabel->installEventFilter(this);
    auto* pathBtn = new QToolButton(this);
    pathBtn->setObjectName(QStringLiteral("PathBtn"));
    pathBtn->setText(QStringLiteral("..."));
    pathBtn->setToolTip(QStringLiteral("Choose another root folder"));
    // Only closes the dialog; the folder chooser is shown by RunProgramSelection.
    connect(pathBtn, &QToolButton::clicked, this, [this] { done(ResultChangeRoot); });

    ProgTree = new QTreeWidget(this);
    ProgTree->setObjectName(QStringLiteral("ProgTree"));
    ProgTree->setHeaderHidden(true);
    // For a folder item HighlightedProgram gives null, so the information box keeps what it
    // showed.
    connect(ProgTree, &QTreeWidget::currentItemChanged, this, [this] {
        if (const TStoreProgData* program = HighlightedProgram())
            ShowInformation(program->Path);
    });
    // Double-clicking a folder adds nothing, because AddBtnClick also goes through
    // HighlightedProgram.
    connect(ProgTree, &QTreeWidget::itemDoubleClicked, this, [this] { AddBtnClick(); });
    CountLabel = new QLabel(QStringLiteral("0"), this);
    CountLabel->setObjectName(QStringLiteral("CountLabel"));
    auto* reloadBtn = NamedButton(this, "ReloadBtn", QStringLiteral("Reload"), QStringLiteral("Reload program tree"));
    connect(reloadBtn, &QPushButton::clicked, this, &TSelProgsForm::ScanTree);
    auto* convertBtn = NamedButton(this, "ConvertBtn", QStringLiteral("Convert to ZBI"),
                              QStringLiteral("Convert selected files to binary format (ZBI)"));
    connect(convertBtn, &QPushButton::clicked, this, &TSelProgsForm::ConvertBtnClick);
    ConvertedLabel = ValueLabel(this, "ConvertedLabel");

    SelList = new QListWidget(this);
    SelList->setObjectName(QStringLiteral("SelList"));
    SelList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Row -1 or a row beyond the selection, as while the list is emptied, leaves the information
    // box alone.
    connect(SelList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row < Selection.Count())
            ShowInformation(Selection.Entries()[static_cast<size_t>(row)].Path);
    });
    // Removes every selected row, through the same path as the Remove button.
    connect(SelList, &QListWidget::itemDoubleClicked, this, [this] { RemoveBtnClick(); });

    auto* addBtn = NamedButton(this, "AddBtn", QStringLiteral("Add >>"), QStringLiteral("Add program to the selection"));
    auto* removeBtn = NamedButton(this, "RemoveBtn", QStringLiteral("<< Remove"), QStringLiteral("Remove selected programs"));
    auto* clearBtn = NamedButton(this, "ClearBtn", QStringLiteral("Clear"), QStringLiteral("Remove all programs"));
    auto* upBtn = NamedButton(this, "UpBtn", QStringLiteral("Up"), QStringLiteral("Move selected program up in list"));
    auto* downBtn = NamedButton(this, "DownBtn", QStringLiteral("Down"), QStringLiteral("Move selected program down in list"));
    auto* saveBtn = NamedButton(this, "SaveSelBtn", QStringLiteral("Save..."), QStringLiteral("Save selection of programs"));
    auto* loadBtn = NamedButton(this, "LoadSelBtn", QStringLiteral("Load..."), QStringLiteral("Load selection of programs"));
    connect(addBtn, &QPushButton::clicked, this, &TSelProgsForm::AddBtnClick);
    connect(removeBtn, &QPushButton::clicked, this, &TSelProgsForm::RemoveBtnClick);
    connect(clearBtn, &QPushButton::clicked, this, &TSelProgsForm::ClearBtnClick);
    connect(upBtn, &QPushButton::clicked, this, [this] { MoveBtnClick(true); });
    connect(downBtn, &QPushButton::clicked, this, [this] { MoveBtnClick(false); });
    connect(saveBtn, &QPushButton::clicked, this, &TSelProgsForm::SaveSelBtnClick);
    connect(loadBtn, &QPushButton::clicked, this, &TSelProgsForm::LoadSelBtnClick);

    auto* info = new QGroupBox(QStringLiteral("Information"), this);
    auto* infoLayout = new QFormLayout(info);
    FileNameLabel = ValueLabel(info, "FileNameLabel");
    SizeLabel = ValueLabel(info, "SizeLabel");
    FirstTitleLabel = ValueLabel(info, "FirstTitleLabel");
    FirstValueLabel = ValueLabel(info, "FirstValueLabel");
    SecondTitleLabel = ValueLabel(info, "SecondTitleLabel");
    SecondValueLabel = ValueLabel(info, "SecondValueLabel");
    AuthorLabel = ValueLabel(info, "AuthorLabel");
    // Starting captions only; ShowInformation replaces both titles with those of the file shown.
    FirstTitleLabel->setText(QStringLiteral("Lines:"));
    SecondTitleLabel->setText(QStringLiteral("Banks:"));
    infoLayout->addRow(QStringLiteral("File:"), FileNameLabel);
    infoLayout->addRow(QStringLiteral("Size:"), SizeLabel);
    infoLayout->addRow(FirstTitleLabel, FirstValueLabel);
    infoLayout->addRow(SecondTitleLabel, SecondValueLabel);
    infoLayout->addRow(QStringLiteral("Author:"), AuthorLabel);

    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(PathLabel, 1);
    pathRow->addWidget(pathBtn);
    auto* treeRow = new QHBoxLayout;
    treeRow->addWidget(new QLabel(QStringLiteral("Programs found:"), this));
    treeRow->addWidget(CountLabel);
    treeRow->addWidget(ConvertedLabel, 1);
    treeRow->addWidget(reloadBtn);
    treeRow->addWidget(convertBtn);
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    // The stretches above and below keep the button column vertically centred between the two
    // lists.
    for (QPushButton* button : {addBtn, removeBtn, clearBtn, upBtn, downBtn, saveBtn, loadBtn})
        middle->addWidget(button);
    middle->addStretch();
    // Column 0 holds the tree side, column 1 the buttons, column 2 the selection side.
    auto* lists = new QGridLayout;
    lists->addLayout(pathRow, 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("Selected programs:"), this), 0, 2);
    lists->addWidget(ProgTree, 1, 0);
    lists->addLayout(middle, 1, 1);
    lists->addWidget(SelList, 1, 2);
    lists->addLayout(treeRow, 2, 0);
    lists->addWidget(info, 2, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(DialogButtonRow(this));
    resize(760, 520);
}

// Only stores and shows the folder; the tree is scanned when the dialog is next shown.
void TSelProgsForm::SetRootFolder(const std::filesystem::path& folder)
{
    Root = folder;
    PathLabel->setText(PathText(folder));
}

void TSelProgsForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Scanning on every show means each reopening by RunProgramSelection lists the current root.
    ScanTree();
}

bool TSelProgsForm::eventFilter(QObject* watched, QEvent* event)
{
    // A click counts on release; the event is consumed so the label gets nothing more.
    if (watched == PathLabel && event->type() == QEvent::MouseButtonRelease) {
        done(ResultChangeRoot);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TSelProgsForm::reject()
{
    // Escape and the close box end with ResultCancel (2) instead of QDialog::Rejected, so callers
    // compare with ResultCancel.
    done(ResultCancel);
}

void TSelProgsForm::ScanTree()
{
    // TreePrograms is emptied together with the tree, so the indices the new items store start
    // again at 0.
    ShowCount(0);
    ProgTree->clear();
    TreePrograms.clear();
    // The scan runs on the GUI thread: count steps update the label at once, and each unreadable
    // file shows a message box during the scan.
    const TProgramTree tree = ScanProgramTree(Root, {[this](int count) { ShowCount(count); },
                                                     [this](const std::string& message) {
                                                         ShowMessage(this, FileErrorTitle, message);
                                                     }});
    // A null parent makes the nodes top-level items of the tree.
    AddNodes(nullptr, tree.Nodes);
}

void TSelProgsForm::AddNodes(QTreeWidgetItem* parent, const std::vector<TProgramTreeNode>& nodes)
{
    for (const TProgramTreeNode& node : nodes) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(ProgTree);
        // Node texts are converted from code page 1252 for display.
        item->setText(0, FromCp1252(node.Text));
        if (node.IsFolder) {
            item->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
            item->setData(0, ProgramIndexRole, -1);
            AddNodes(item, node.Children);
            continue;
        }
        // Compiled programs get the drive icon and source programs the file icon.
        item->setIcon(0, style()->standardIcon(node.Compiled ? QStyle::SP_DriveHDIcon : QStyle::SP_FileIcon));
        item->setToolTip(0, PathText(node.Program.Path));
        // The stored index is the position the push_back below gives, so item data and
        // TreePrograms stay paired in depth-first order.
        item->setData(0, ProgramIndexRole, static_cast<int>(TreePrograms.size()));
        TreePrograms.push_back(node.Program);
    }
}

void TSelProgsForm::ShowCount(int count)
{
    Count = count;
    CountLabel->setText(QString::number(count));
    CountLabel->setToolTip(QString::fromStdString(ProgramsFoundHint(count)));
    // repaint draws the count at once, since the event loop does not run while the scan is going.
    CountLabel->repaint();
}

const TStoreProgData* TSelProgsForm::HighlightedProgram() const
{
    const QTreeWidgetItem* item = ProgTree->currentItem();
    if (!item)
        return nullptr;
    // A folder's -1 fails the range check below and gives null.
    const int index = item->data(0, ProgramIndexRole).toInt();
    // The pointer stays valid only until the next ScanTree empties TreePrograms.
    return index >= 0 && index < static_cast<int>(TreePrograms.size()) ? &TreePrograms[static_cast<size_t>(index)]
                                                                        : nullptr;
}

int TSelProgsForm::CurrentEntry() const
{
    return SelList->currentRow();
}

void TSelProgsForm::FillSelectionList(int current)
{
    // Blocks currentRowChanged while the list is emptied and refilled, so the information box is
    // not reloaded for passing rows.
    const QSignalBlocker blocker(SelList);
    SelList->clear();
    for (const TStoreProgData& entry : Selection.Entries()) {
        auto* item = new QListWidgetItem(FromCp1252(entry.DisplayName), SelList);
        item->setToolTip(PathText(entry.Path));
    }
    // An out-of-range row such as -1 leaves the list without a current row.
    if (current >= 0 && current < SelList->count())
        SelList->setCurrentRow(current);
}

bool TSelProgsForm::AddProgram(const TStoreProgData& program)
{
    if (!Selection.Add(program)) {
        ShowMessage(this, WindowCaption, SelectionLimitMessage());
        return false;
    }
    // The new entry, at the end, becomes the current row.
    FillSelectionList(Selection.Count() - 1);
    return true;
}

void TSelProgsForm::AddBtnClick()
{
    if (const TStoreProgData* program = HighlightedProgram())
        AddProgram(*program);
}

void TSelProgsForm::RemoveBtnClick()
{
    std::set<int> rows;
    // List rows equal Selection indices, because the list is always filled from Selection in
    // order.
    for (const QListWidgetItem* item : SelList->selectedItems())
        rows.insert(SelList->row(item));
    Selection.Remove(rows);
    // Of five entries, removing rows {1,3} leaves three and makes row min(1,2)=1 current; removing
    // {3,4} gives min(3,2)=2, the new last; removing everything gives min(0,-1)=-1, no row.
    FillSelectionList(rows.empty() ? -1 : std::min(*rows.begin(), Selection.Count() - 1));
}

void TSelProgsForm::ClearBtnClick()
{
    Selection.Clear();
    FillSelectionList(-1);
}

void TSelProgsForm::MoveBtnClick(bool up)
{
    // Moves the current row, not the whole multi-row selection.
    const int row = CurrentEntry();
    if (row < 0)
        return;
    // The new index returned by the move becomes current, so the moved entry stays highlighted.
    FillSelectionList(up ? Selection.MoveUp(row) : Selection.MoveDown(row));
}

void TSelProgsForm::ShowInformation(const std::filesystem::path& path)
{
    // Titles come from the file too, so the two middle rows' captions change with the program.
    const TProgramFileInfo info = ReadProgramFileInfo(path);
    FileNameLabel->setText(FromCp1252(info.FileName));
    SizeLabel->setText(FromCp1252(info.Size));
    FirstTitleLabel->setText(FromCp1252(info.FirstTitle));
    FirstValueLabel->setText(FromCp1252(info.FirstValue));
    SecondTitleLabel->setText(FromCp1252(info.SecondTitle));
    SecondValueLabel->setText(FromCp1252(info.SecondValue));
    AuthorLabel->setText(FromCp1252(info.Author));
}

void TSelProgsForm::SaveSelectionTo(const std::filesystem::path& file)
{
    try {
        // A failed save is shown to the user and the selection is kept.
        SaveProgramList(file, Selection.Entries());
    } catch (const std::exception& error) {
        ShowMessage(this, FileErrorTitle, error.what());
    }
}

void TSelProgsForm::LoadSelectionFrom(const std::filesystem::path& file)
{
    TProgramListContents contents;
    try {
        contents = LoadProgramList(file);
    } catch (const std::exception& error) {
        ShowMessage(this, FileErrorTitle, error.what());
        return;
    }
    // Checked before the move, since Replace consumes the vector; a list of 60 keeps 50 and shows
    // the limit message.
    const bool tooMany = contents.Programs.size() > static_cast<size_t>(MaxSelectedPrograms);
    Selection.Replace(std::move(contents.Programs));
    FillSelectionList(-1);
    if (tooMany)
        ShowMessage(this, WindowCaption, SelectionLimitMessage());
    // Unreadable entries are joined with newlines into one message, shown after any limit message.
    if (!contents.Unreadable.empty()) {
        std::string message;
        for (const std::string& line : contents.Unreadable)
            message += (message.empty() ? "" : "\n") + line;
        ShowMessage(this, FileErrorTitle, message);
    }
}

void TSelProgsForm::SaveSelBtnClick()
{
    // The dialog starts in the root folder with ".zpl" as suffix; an empty result means the user
    // cancelled.
    const QString file = ChooseSaveFile(this, QStringLiteral("Save selection of programs"), Root,
                                        QString::fromLatin1(ProgramListFilter), QStringLiteral(".zpl"));
    if (!file.isEmpty())
        SaveSelectionTo(TextPath(file));
}

void TSelProgsForm::LoadSelBtnClick()
{
    // Starts in the root folder; an empty result means the user cancelled.
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Load selection of programs"), PathText(Root),
                                                      QString::fromLatin1(ProgramListFilter));
    if (!file.isEmpty())
        LoadSelectionFrom(TextPath(file));
}

void TSelProgsForm::ConvertProgram(const std::filesystem::path& path)
{
    try {
        // The label shows the written file's name, and its tooltip the full path.
        const std::filesystem::path written = ConvertToCompiled(path);
        ConvertedLabel->setText(QStringLiteral("Saved ") + PathText(written.filename()));
        ConvertedLabel->setToolTip(PathText(written));
    } catch (const std::exception&) {
        // On failure the label is cleared and a fixed message shown; the exception text is not
        // shown.
        ConvertedLabel->clear();
        ShowMessage(this, ConversionFailedTitle, ConversionFailedMessage);
    }
    // The tree is rescanned after success and failure alike, so a new ".zbi" file appears at once.
    ScanTree();
}

void TSelProgsForm::ConvertBtnClick()
{
    const TStoreProgData* program = HighlightedProgram();
    if (!program)
        return;
    // The scan after the conversion rebuilds the tree's program list.
    const std::filesystem::path path = program->Path;
    ConvertProgram(path);
}

int RunProgramSelection(TSelProgsForm& form, std::filesystem::path& rootFolder)
{
    // Each pass shows the dialog with the current root; only OK or Cancel end the loop.
    for (;;) {
        form.SetRootFolder(rootFolder);
        const int result = form.exec();
        // Every result other than ResultChangeRoot is returned as it is.
        if (result != TSelProgsForm::ResultChangeRoot)
            return result;
        const QString chosen = QFileDialog::getExistingDirectory(&form, QStringLiteral("Root directory for tree of Zandrel programs"),
                                                                 PathText(rootFolder));
        // A cancelled folder chooser keeps the old root, and the dialog opens again on it.
        if (!chosen.isEmpty())
            rootFolder = TextPath(chosen);
    }
}

} // namespace zandrel::management
