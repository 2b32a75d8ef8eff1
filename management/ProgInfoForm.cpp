/*
 * A modal dialog that lists a program's header fields as name/value rows under the program's file
 * name. FillProgramInfo rebuilds the rows from the program, and FitColumns sizes the value column
 * to the grid after every fill and every resize.
 */
#include "management/ProgInfoForm.h"

#include "management/FormSupport.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zandrel::management {
namespace {

// The value column is this much narrower than the grid.
constexpr int NameColumnSpace = 150;

} // namespace

TProgInfoForm::TProgInfoForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ProgInfoForm"));
    setWindowTitle(QStringLiteral("Program Information"));
    TitleLabel = new QLabel(this);
    TitleLabel->setObjectName(QStringLiteral("TitleLabel"));
    QFont bold = TitleLabel->font();
    bold.setBold(true);
    TitleLabel->setFont(bold);
    InfoGrid = new QTableWidget(0, 2, this);
    InfoGrid->setObjectName(QStringLiteral("InfoGrid"));
    InfoGrid->setHorizontalHeaderLabels({QStringLiteral("Field"), QStringLiteral("Value")});
    InfoGrid->verticalHeader()->hide();
    InfoGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OkBtn"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TitleLabel);
    layout->addWidget(InfoGrid, 1);
    layout->addWidget(buttons);
    resize(420, 320);
}

void TProgInfoForm::FillProgramInfo(const TProgram& program)
{
    TitleLabel->setText(FromCp1252(std::filesystem::path(program.FileName).filename().string()));
    // Clearing first makes a second fill replace the rows instead of appending to them.
    InfoGrid->setRowCount(0);
    for (int i = 0; i < program.HeaderCount(); ++i) {
        const std::string name = program.HeaderName(i);
        // Only headers whose kind is 1 get a row; all others are skipped.
        if (program.HeaderKind(name) != 1)
            continue;
        // Rows are appended one at a time, so the grid order follows the header order.
        const int row = InfoGrid->rowCount();
        InfoGrid->insertRow(row);
        InfoGrid->setItem(row, 0, new QTableWidgetItem(FromCp1252(name)));
        InfoGrid->setItem(row, 1, new QTableWidgetItem(FromCp1252(program.HeaderValue(name))));
    }
    FitColumns();
}

void TProgInfoForm::ShowProgramInfo(const TProgram& program)
{
    FillProgramInfo(program);
    // Blocks until the dialog closes.
    exec();
}

void TProgInfoForm::resizeEvent(QResizeEvent* event)
{
    // The base handler runs first, so the grid already has its new width when the column is
    // fitted.
    QDialog::resizeEvent(event);
    FitColumns();
}

void TProgInfoForm::FitColumns()
{
    // For a grid 420 pixels wide the value column gets 270; below 200 pixels it stays at 50.
    InfoGrid->setColumnWidth(1, std::max(InfoGrid->width() - NameColumnSpace, 50));
}

} // namespace zandrel::management
