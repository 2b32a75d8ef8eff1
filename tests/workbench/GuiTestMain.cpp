// GoogleTest main for the window tests: a QApplication lives for the whole run.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Keep Qt from warning about the runtime folder on machines without a session.
    QTemporaryDir runtimeDir;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit());
    QApplication app(argc, argv);
    QApplication::setApplicationName("Zandrel WS");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
