#pragma once
// The simulations of one pairing of a finished run: number, result and cycles; the
// chosen one is watched as a replay.
#include "tournament/SimulationReplay.h"

#include <QDialog>
#include <string>
#include <vector>

class QTableWidget;

namespace zandrel::workbench {

class TSimulationListForm : public QDialog {
    Q_OBJECT
public:
    // `first` and `second` name the pairing's programs.
    TSimulationListForm(const std::vector<TPairingSimulation>& simulations, const std::string& first,
                        const std::string& second, QWidget* parent = nullptr);

    // The simulation of the selected row; 0 when none is selected.
    int32_t ChosenNumber() const;

private:
    std::vector<TPairingSimulation> Simulations;
    QTableWidget* SimList;
};

// "<first> wins", "<second> wins", "Tie" or "No result".
QString SimulationResultText(int32_t result, const std::string& first, const std::string& second);

} // namespace zandrel::workbench
