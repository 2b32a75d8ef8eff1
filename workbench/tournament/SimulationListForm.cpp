/*
 * Shows one pairing's simulations in a read-only table, one row per entry in the given order, and
 * reports which one the player chose. The constructor keeps a copy of the list, so ChosenNumber
 * can map the current row back to its simulation number after the dialog closes. Ok, relabelled
 * "Watch replay", and a double click both accept.
 */
#include "workbench/tournament/SimulationListForm.h"

#include "tournament/TourPairing.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zandrel::workbench {

QString SimulationResultText(int32_t result, const std::string& first, const std::string& second)
{
    // Results 0 and 1 name the first and second program, TieOutcome is a tie, and any other value
    // means no result.
    switch (result) {
    case 0: return QString::fromStdString(first + " wins");
    case 1: return QString::fromStdString(second + " wins");
    case TieOutcome: return "Tie";
    default: return "No result";
    }
}

TSimulationListForm::TSimulationListForm(const std::vector<TPairingSimulation>& simulations, const std::string& first,
                                         const std::string& second, QWidget* parent)
    : QDialog(parent), Simulations(simulations)
{
    setObjectName("TSimulationListForm");
    setWindowTitle(QString::fromStdString(first + " vs " + second));
    auto* column = new QVBoxLayout(this);
    SimList = new QTableWidget(static_cast<int>(simulations.size()), 3, this);
    SimList->setObjectName("SimList");
    SimList->setHorizontalHeaderLabels({"Simulation", "Result", "Cycles"});
    SimList->verticalHeader()->hide();
    SimList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SimList->setSelectionBehavior(QAbstractItemView::SelectRows);
    SimList->setSelectionMode(QAbstractItemView::SingleSelection);
    SimList->horizontalHeader()->setStretchLastSection(true);
    SimList->setColumnWidth(1, 220);
    for (int row = 0; row < SimList->rowCount(); ++row) {
        const TPairingSimulation& simulation = simulations[static_cast<size_t>(row)];
        const auto& cycles = simulation.Outcome.Cycles;
        SimList->setItem(row, 0, new QTableWidgetItem(QString::number(simulation.Number)));
        SimList->setItem(row, 1, new QTableWidgetItem(SimulationResultText(simulation.Outcome.Result, first, second)));
        // A missing cycle count shows "unknown" instead of a number.
        SimList->setItem(row, 2, new QTableWidgetItem(cycles ? QString::number(*cycles) : QString("unknown")));
    }
    // Preselecting the first row lets Ok work without a click.
    if (SimList->rowCount() > 0)
        SimList->selectRow(0);
    column->addWidget(SimList);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText("Watch replay");
    // With no rows there is nothing to watch, so Ok stays disabled.
    buttons->button(QDialogButtonBox::Ok)->setEnabled(SimList->rowCount() > 0);
    column->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(SimList, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    resize(480, 360);
}

int32_t TSimulationListForm::ChosenNumber() const
{
    const int row = SimList->currentRow();
    // A row outside the list, such as -1 when no row is current, gives 0.
    return row >= 0 && row < static_cast<int>(Simulations.size()) ? Simulations[static_cast<size_t>(row)].Number : 0;
}

} // namespace zandrel::workbench
