/*
 * A modal preferences dialog that edits the shared interpreter settings by reference. Each time it
 * is shown, showEvent copies the settings into the widgets and into a working copy of the program
 * colours. Accept writes the widget states back, and Cancel leaves the settings as they were. On
 * the colours page, clicking a robot in the two-column grid selects a slot. The three sliders hold
 * inverted red, green and blue values, and each move repaints both grids, the swatch and the hex
 * text. The colours are written back only if the Colors tab was opened during that showing.
 */
#include "workbench/frame/PrefsForm.h"

#include "core/Text.h"
#include "management/EditTemplateHdrForm.h"
#include "workbench/frame/OptionSetCatalog.h"
#include "workbench/widgets/QtColor.h"
#include "workbench/widgets/RoboGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <fmt/format.h>

namespace zandrel::workbench {
namespace {

// Edge length of each square in both colour grids.
constexpr int ColorSquareSize = 26;

QLabel* WrappedLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// The 0 to 255 range is one colour channel; the dialog keeps each slider at 255 minus its channel.
QSlider* ColorTrackBar(const char* name, QWidget* parent)
{
    auto* bar = new QSlider(Qt::Horizontal, parent);
    bar->setObjectName(name);
    bar->setRange(0, 255);
    return bar;
}

} // namespace

// The pages are added in the order General, Editor, Colors. The currentChanged handler below
// depends on Colors being at index 2.
TPrefsForm::TPrefsForm(TInterpreterOptions& settings, QWidget* parent) : QDialog(parent), FSettings(settings)
{
    setObjectName("PrefsForm");
    setWindowTitle("Zandrel Workshop");
    setModal(true);
    auto* title = new QLabel("Preferences", this);
    title->setObjectName("TitleLabel");
    QFont titleFont = title->font();
    titleFont.setPointSize(titleFont.pointSize() + 4);
    titleFont.setBold(true);
    title->setFont(titleFont);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName("PageControl");
    PageControl->addTab(CreateGeneralPage(), "General");
    PageControl->addTab(CreateEditorPage(), "Editor");
    PageControl->addTab(CreateColorsPage(), "Colors");
    // Reaching tab 2 marks the colours to be written on OK. showEvent clears this flag on every
    // showing.
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 2)
            FColorsPageShown = true;
    });

    OkBtn = new QPushButton("O&K", this);
    OkBtn->setObjectName("OkBtn");
    OkBtn->setDefault(true);
    CancelBtn = new QPushButton("&Cancel", this);
    CancelBtn->setObjectName("CancelBtn");
    // OK goes through the overridden accept, which stores the widgets into the settings. Cancel
    // only closes the dialog.
    connect(OkBtn, &QPushButton::clicked, this, &TPrefsForm::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &TPrefsForm::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(PageControl, 1);
    layout->addLayout(buttons);
    // Sizes are settled before the window exists, so showing it changes none.
    layout->activate();
}

// The root directory edit and the option-set combo stay empty here; showEvent fills them from the
// current settings each time.
QWidget* TPrefsForm::CreateGeneralPage()
{
    auto* page = new QWidget(this);
    RobotRootDirEdit = new QLineEdit(page);
    RobotRootDirEdit->setObjectName("RobotRootDirEdit");
    auto* simulations = new QGroupBox("Simulations", page);
    OptionSetComboBox = new QComboBox(simulations);
    OptionSetComboBox->setObjectName("OptionSetComboBox");
    NewSimOpensSelProgsDlgCb = new QCheckBox("New simulation opens \"select programs\" dialog", simulations);
    NewSimOpensSelProgsDlgCb->setObjectName("NewSimOpensSelProgsDlgCb");
    auto* group = new QVBoxLayout(simulations);
    group->addWidget(new QLabel("Default OptionSet for new simulation:", simulations));
    group->addWidget(OptionSetComboBox);
    group->addWidget(NewSimOpensSelProgsDlgCb);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel("Root directory for tree of Zandrel programs", page));
    layout->addWidget(RobotRootDirEdit);
    layout->addWidget(simulations);
    layout->addStretch(1);
    return page;
}

QWidget* TPrefsForm::CreateEditorPage()
{
    auto* page = new QWidget(this);
    auto* opens = new QGroupBox("New editor opens...", page);
    TemplateRb = new QRadioButton("\"Choose template\" dialog", opens);
    TemplateRb->setObjectName("TemplateRb");
    OpenProgRb = new QRadioButton("\"Open program\" dialog", opens);
    OpenProgRb->setObjectName("OpenProgRb");
    NoDialogRb = new QRadioButton("no additional dialog", opens);
    NoDialogRb->setObjectName("NoDialogRb");
    auto* group = new QVBoxLayout(opens);
    for (QRadioButton* choice : {TemplateRb, OpenProgRb, NoDialogRb})
        group->addWidget(choice);
    AutoIndentCb = new QCheckBox("Auto-indent new lines", page);
    AutoIndentCb->setObjectName("AutoIndentCb");
    Button1 = new QPushButton("Edit Template Header file", page);
    Button1->setObjectName("Button1");
    // Runs the template header editor modally on the settings' templates folder. The editor is a
    // local object that ends when this handler returns.
    connect(Button1, &QPushButton::clicked, this, [this] {
        management::TEditTemplateHdrForm editor(this);
        editor.SetTemplatesFolder(FSettings.TemplatesDir);
        editor.exec();
    });

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(opens);
    layout->addWidget(AutoIndentCb);
    layout->addWidget(Button1, 0, Qt::AlignLeft);
    layout->addStretch(1);
    return page;
}

// RoboGrid2 lays the colour slots out two per row. RoboGrid1 is a single square that previews the
// selected slot.
QWidget* TPrefsForm::CreateColorsPage()
{
    auto* page = new QWidget(this);
    RoboGrid2 = new TRoboGrid(page);
    RoboGrid2->setObjectName("RoboGrid2");
    RoboGrid2->SetCols(2);
    RoboGrid2->SetRows(ProgramColorSlots / 2);
    RoboGrid2->SetSquareSize(ColorSquareSize);
    connect(RoboGrid2, &TRoboGrid::OnPaint, this, &TPrefsForm::PaintColorRobots);
    connect(RoboGrid2, &TRoboGrid::OnFieldClick, this, &TPrefsForm::RoboGrid2FieldClick);
    RoboGrid1 = new TRoboGrid(page);
    RoboGrid1->setObjectName("RoboGrid1");
    RoboGrid1->SetCols(1);
    RoboGrid1->SetRows(1);
    RoboGrid1->SetSquareSize(ColorSquareSize);
    // Draws the robot in the colour of whichever slot FSlot currently names.
    connect(RoboGrid1, &TRoboGrid::OnPaint, this, [this](TRoboGrid* grid) {
        grid->DrawBitmapAt(0, 0, grid->RenderRobotImage(grid->SquareSize(), FColors[static_cast<size_t>(FSlot)]));
    });

    ColorNumberLabel = new QLabel(page);
    ColorNumberLabel->setObjectName("ColorNumberLabel");
    // The sliders are created in blue, green, red order. Mapped to the labels below, TrackBar4 is
    // red, TrackBar3 is green and TrackBar2 is blue.
    TrackBar4 = ColorTrackBar("TrackBar4", page);
    TrackBar3 = ColorTrackBar("TrackBar3", page);
    TrackBar2 = ColorTrackBar("TrackBar2", page);
    // Any slider move rebuilds the selected slot's colour from all three sliders.
    for (QSlider* bar : {TrackBar2, TrackBar3, TrackBar4})
        connect(bar, &QSlider::valueChanged, this, &TPrefsForm::TrackBarChange);
    // P is the colour swatch. Auto-filled background makes it paint its palette's Window colour,
    // which ShowSlotColor sets.
    P = new QFrame(page);
    P->setObjectName("P");
    P->setFrameShape(QFrame::Box);
    P->setFixedSize(60, 30);
    P->setAutoFillBackground(true);
    Edit1 = new QLineEdit(page);
    Edit1->setObjectName("Edit1");
    Edit1->setReadOnly(true);

    auto* sliders = new QFormLayout;
    sliders->addRow("Color number:", ColorNumberLabel);
    sliders->addRow("Red", TrackBar4);
    sliders->addRow("Green", TrackBar3);
    sliders->addRow("Blue", TrackBar2);
    auto* preview = new QHBoxLayout;
    preview->addWidget(P);
    preview->addWidget(RoboGrid1);
    preview->addWidget(Edit1);
    sliders->addRow(preview);

    auto* right = new QVBoxLayout;
    right->addWidget(WrappedLabel("Select program color by clicking on one of the robots in the left area. Adjust "
                                  "red, green, blue values with the sliders.",
                                  page));
    right->addLayout(sliders);
    right->addWidget(WrappedLabel("Note: you have to close and re-open active simulations for the color changes to "
                                  "take full effect.",
                                  page));
    right->addStretch(1);
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(RoboGrid2, 0, Qt::AlignTop);
    layout->addLayout(right, 1);
    return page;
}

// Clearing first keeps repeated showings from adding the same titles again. For example, with
// titles A, B and C and default "B", index 1 is selected; an unknown default selects index 0.
void TPrefsForm::FillOptionSetList()
{
    OptionSetComboBox->clear();
    const std::vector<TOptionSetFile> sets = LoadOptionSetFolder(FSettings.OptionSetDir);
    for (const TOptionSetFile& set : sets)
        OptionSetComboBox->addItem(QString::fromStdString(set.Options.OptSetTitle));
    // With no sets the placeholder is the only item, so index 0 from IndexOfTitle still names a
    // real entry.
    if (sets.empty())
        OptionSetComboBox->addItem(NoOptionSetsFound);
    OptionSetComboBox->setCurrentIndex(static_cast<int>(IndexOfTitle(sets, FSettings.DefaultOptionSet)));
}

void TPrefsForm::showEvent(QShowEvent* event)
{
    // Every showing starts on the General tab and forgets earlier visits to Colors, so colours are
    // kept only if the tab is visited again.
    PageControl->setCurrentIndex(0);
    FColorsPageShown = false;
    RobotRootDirEdit->setText(QString::fromStdString(FSettings.RobotRootDir));
    FillOptionSetList();
    NewSimOpensSelProgsDlgCb->setChecked(FSettings.NewSimOpensSelProgsDlg);
    // The later choice wins: with both flags set the template dialog is chosen.
    NoDialogRb->setChecked(true);
    // With neither flag set, no-dialog stays checked. The three buttons share one parent, so
    // checking one unchecks the others.
    if (FSettings.NewEditorOpensOpenProgDlg)
        OpenProgRb->setChecked(true);
    if (FSettings.NewEditorOpensTemplateDlg)
        TemplateRb->setChecked(true);
    AutoIndentCb->setChecked(FSettings.AutoIndent);
    // Slider edits change only this copy; FSettings.Colors changes only in accept.
    FColors = FSettings.Colors;
    // Slot 0 is selected on every showing, which loads its colour into the sliders, the swatch and
    // the preview.
    SelectSlot(0);
    RoboGrid2->Paint();
    QDialog::showEvent(event);
    // After the dialog has settled its own focus.
    if (Tag == FocusRootDirTag)
        QTimer::singleShot(0, this, [this] {
            RobotRootDirEdit->setFocus();
            RobotRootDirEdit->selectAll();
        });
}

void TPrefsForm::PaintColorRobots()
{
    // Slot n is drawn at column n % 2 and row n / 2; for example, slot 5 lands at column 1, row 2.
    for (int slot = 0; slot < ProgramColorSlots; ++slot)
        RoboGrid2->DrawBitmapAt(slot % 2, slot / 2,
                                RoboGrid2->RenderRobotImage(RoboGrid2->SquareSize(), FColors[static_cast<size_t>(slot)]));
}

void TPrefsForm::RoboGrid2FieldClick(const TFieldClickEvent& event)
{
    // Fields are numbered row by row over two columns, so field (1, 2) is slot 5. The FieldX test
    // is needed because field (3, 0) would otherwise also compute to slot 3.
    const int slot = event.FieldY * 2 + event.FieldX;
    if (event.FieldX >= 0 && event.FieldX < 2 && slot >= 0 && slot < ProgramColorSlots)
        SelectSlot(slot);
}

void TPrefsForm::SelectSlot(int slot)
{
    // Each slider takes 255 minus its channel, so a red of 200 puts TrackBar4 at 55.
    FSlot = slot;
    ColorNumberLabel->setText(QString::number(slot + 1));
    const QColor color = ToQColor(FColors[static_cast<size_t>(slot)]);
    // Setting all three before reacting keeps the slot from taking half-set colours.
    for (QSlider* bar : {TrackBar2, TrackBar3, TrackBar4})
        bar->blockSignals(true);
    TrackBar2->setValue(255 - color.blue());
    TrackBar3->setValue(255 - color.green());
    TrackBar4->setValue(255 - color.red());
    for (QSlider* bar : {TrackBar2, TrackBar3, TrackBar4})
        bar->blockSignals(false);
    ShowSlotColor();
}

void TPrefsForm::TrackBarChange()
{
    // Reverses the inversion: TrackBar4 at 55 gives a red of 200. Reading all three sliders keeps
    // the two unmoved channels as they were.
    FColors[static_cast<size_t>(FSlot)] = FromQColor(QColor(255 - TrackBar4->value(), 255 - TrackBar3->value(),
                                                            255 - TrackBar2->value()));
    ShowSlotColor();
    // RoboGrid2 repaints the slot grid here; ShowSlotColor has already repainted the single
    // preview.
    RoboGrid2->Paint();
}

void TPrefsForm::ShowSlotColor()
{
    const int32_t color = FColors[static_cast<size_t>(FSlot)];
    QPalette palette = P->palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    P->setPalette(palette);
    RoboGrid1->Paint();
    // The cast to unsigned avoids a minus sign, so -1 shows as FFFFFFFF and 255 shows as 000000FF.
    Edit1->setText(QString::fromStdString(fmt::format("{:08X}", static_cast<uint32_t>(color))));
}

void TPrefsForm::accept()
{
    FSettings.RobotRootDir = WithTrailingSeparator(Trim(RobotRootDirEdit->text().toStdString()));
    FSettings.AutoIndent = AutoIndentCb->isChecked();
    // The radio states map back onto the two flags; no-dialog leaves both false.
    FSettings.NewEditorOpensOpenProgDlg = OpenProgRb->isChecked();
    FSettings.NewEditorOpensTemplateDlg = TemplateRb->isChecked();
    FSettings.NewSimOpensSelProgsDlg = NewSimOpensSelProgsDlgCb->isChecked();
    // The combo's visible text becomes the default title. On the next showing, a title that
    // matches no file selects the first set.
    FSettings.DefaultOptionSet = OptionSetComboBox->currentText().toStdString();
    if (FColorsPageShown)
        FSettings.Colors = FColors;
    QDialog::accept();
}

} // namespace zandrel::workbench
