/*
 * Finds the helper program, starts it with standard input and standard error tied to the null
 * device, and pulls its standard output in 257-byte chunks through a TOutputLines splitter whose
 * sink appends each line to the caller's vector before passing it to onLine. Reading alternates
 * between draining what is buffered and waiting up to RunHiddenWaitMs for more. It stops once the
 * child has ended or stays silent that long. After a last drain and Finish, the child gets the
 * same time to exit before it is killed.
 */
#include "workbench/frame/RunHidden.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace zandrel::workbench {
namespace {

constexpr qint64 ChunkSize = 257;

QString FindProgram(const QString& program)
{
    // A name with a '/' is taken as a path and not searched on PATH; a directory or non-executable
    // file gives an empty result, reported as not found.
    if (program.contains('/')) {
        const QFileInfo info(program);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(program);
}

} // namespace

int RunHidden(const QString& program, const QString& arguments, std::vector<std::string>& output,
              const TOutputLines::LineSink& onLine)
{
    const QString found = FindProgram(program);
    const std::string notFound = "Could not find file " + program.toStdString();
    if (found.isEmpty())
        throw ERunHidden(notFound);
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.setStandardInputFile(QProcess::nullDevice());
    child.setStandardErrorFile(QProcess::nullDevice());
    // The whole argument string reaches the child as one argument and is not split on spaces.
    child.start(found, {arguments}, QIODevice::ReadOnly);
    if (!child.waitForStarted(RunHiddenWaitMs))
        throw ERunHidden(notFound);

    TOutputLines lines([&](const std::string& line) {
        output.push_back(line);
        if (onLine)
            onLine(line);
    });
    char chunk[ChunkSize];
    for (;;) {
        const qint64 read = child.read(chunk, ChunkSize);
        if (read > 0) {
            lines.Feed(std::string_view(chunk, static_cast<size_t>(read)));
            continue;
        }
        // The read returned 0 or -1, so nothing was buffered.
        if (child.state() == QProcess::NotRunning || !child.waitForReadyRead(RunHiddenWaitMs))
            break;
    }
    // What arrived between the last read and the end of the process.
    for (qint64 read; (read = child.read(chunk, ChunkSize)) > 0;)
        lines.Feed(std::string_view(chunk, static_cast<size_t>(read)));
    lines.Finish();

    if (child.state() != QProcess::NotRunning && !child.waitForFinished(RunHiddenWaitMs)) {
        child.kill();
        child.waitForFinished(RunHiddenWaitMs);
        return -1;
    }
    // A crashed child reports -1 whatever exitCode would hold.
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

} // namespace zandrel::workbench
