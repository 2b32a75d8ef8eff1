#pragma once
// A small hosted window of the tests' own that records what the main window asks of it.
#include "workbench/frame/HostedForm.h"

#include <QKeyEvent>
#include <vector>

namespace zandrel::workbench {

class TProbeForm : public THostedForm {
public:
    explicit TProbeForm(THostedKind kind) : THostedForm(kind) {}

    std::vector<bool> ActiveCalls;
    std::vector<int> Keys;
    int Stops = 0;
    int OptionSetRefreshes = 0;
    int32_t Time = 0;
    std::string File = "Untitled.zrb";

    THostedCaptionInfo CaptionInfo() const override
    {
        return {Kind(), windowTitle().toStdString(), File, Time};
    }
    void SetActive(bool active) override { ActiveCalls.push_back(active); }
    bool HandleFunctionKey(QKeyEvent* event) override
    {
        Keys.push_back(event->key());
        return true;
    }
    void Stop() override { ++Stops; }
    void RefreshOptionSets() override { ++OptionSetRefreshes; }
};

} // namespace zandrel::workbench
