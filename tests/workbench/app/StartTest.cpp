// The workbench program itself starts cleanly: on the offscreen platform and on an
// X server (Xvfb), it runs and writes nothing to its error output.
#include "tests/support/TestFiles.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

namespace zandrel::workbench {
namespace {

namespace fs = std::filesystem;

constexpr int StartupMs = 2500;

class StartTest : public ::testing::Test {
protected:
    test::TScratchDir Dir;
    fs::path Program;

    void SetUp() override
    {
        // A copy in a folder of its own, so its settings file lands there.
        Program = Dir.Path / "zandrel-workshop";
        fs::copy(fs::path(ZANDREL_BIN_DIR) / "zandrel-workshop", Program);
    }

    // Starts the workbench in `environment`, lets it run and returns what it printed.
    QString RunFor(const QProcessEnvironment& environment)
    {
        QProcess workbench;
        workbench.setProcessEnvironment(environment);
        workbench.start(QString::fromStdString(Program.string()), {});
        EXPECT_TRUE(workbench.waitForStarted(10000));
        QTest::qWait(StartupMs);
        EXPECT_EQ(workbench.state(), QProcess::Running) << workbench.readAllStandardError().toStdString();
        workbench.terminate();
        if (!workbench.waitForFinished(10000)) {
            workbench.kill();
            workbench.waitForFinished(5000);
        }
        return QString::fromLocal8Bit(workbench.readAllStandardError());
    }
};

TEST_F(StartTest, OffscreenWithoutWarnings)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    EXPECT_EQ(RunFor(environment).toStdString(), "");
}

TEST_F(StartTest, XvfbWithoutWarnings)
{
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    if (xvfb.isEmpty())
        GTEST_SKIP() << "Xvfb is not installed";
    const QString display = QString(":%1").arg(200 + getpid() % 500);
    QProcess server;
    server.start(xvfb, {display, "-nolisten", "tcp", "-screen", "0", "1280x800x24"});
    ASSERT_TRUE(server.waitForStarted(10000));
    const QString socket = "/tmp/.X11-unix/X" + display.mid(1);
    const bool ready = QTest::qWaitFor([&] { return QFileInfo::exists(socket); }, 10000);
    if (ready) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", display);
        environment.insert("QT_QPA_PLATFORM", "xcb");
        EXPECT_EQ(RunFor(environment).toStdString(), "");
    }
    server.terminate();
    server.waitForFinished(10000);
    ASSERT_TRUE(ready) << "Xvfb did not start on " << display.toStdString();
}

} // namespace
} // namespace zandrel::workbench
