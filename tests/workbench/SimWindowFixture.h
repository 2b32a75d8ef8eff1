#pragma once
// A simulation window on settings of its own, with programs written for the test.
#include "core/FileIo.h"
#include "workbench/settings/InterpreterOptions.h"
#include "workbench/simulation/SimForm.h"
#include "tests/support/TestFiles.h"

#include <QApplication>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace zandrel::workbench {

class SimWindowFixture : public ::testing::Test {
protected:
    test::TScratchDir Dir;
    TInterpreterOptions Settings;
    std::unique_ptr<TSimForm> Form;

    void SetUp() override
    {
        // No option set files: the simulation keeps the default rules.
        Settings.RobotRootDir = Dir.Path.string() + "/";
        Settings.OptionSetDir = Dir.Path.string() + "/";
        Form = std::make_unique<TSimForm>(Settings);
        Form->resize(900, 600);
        Form->show();
        QApplication::processEvents();
    }
    void TearDown() override { Form.reset(); }

    std::string WriteProgram(const std::string& name, const std::string& code)
    {
        const std::filesystem::path file = Dir.Path / (name + ".zrb");
        WriteFileAtomically(file, "name " + name + "\nbank Main\n" + code);
        return file.string();
    }
    // A program whose robot counts in #1 for ever.
    std::string Counter() { return WriteProgram("Counter", "@a\nadd #1, 1\njump @a\n"); }

    TRoboSim& Sim() { return Form->Simulation(); }
    template <typename T>
    T* Find(const char* name) const
    {
        return Form->findChild<T*>(name);
    }
    // Single steps until `done` holds; false when it never did.
    bool StepUntil(const std::function<bool()>& done, int limit = 500)
    {
        for (int i = 0; i < limit && !done(); ++i)
            Form->SingleStep();
        return done();
    }
};

// Closes every modal window that opens while it lives and counts them.
class TModalCloser {
public:
    TModalCloser()
    {
        Timer.setInterval(5);
        QObject::connect(&Timer, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ++Closed;
                modal->close();
            }
        });
        Timer.start();
    }
    int Closed = 0;

private:
    QTimer Timer;
};

} // namespace zandrel::workbench
