/*
 * Opens an address through a replaceable opener kept in a function-local static; when the opener
 * reports failure, the address is copied to the clipboard and a message is shown.
 */
#include "workbench/frame/OpenInBrowser.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

namespace zandrel::workbench {
namespace {

UrlOpener& Opener()
{
    static UrlOpener opener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return opener;
}

} // namespace

void SetUrlOpener(UrlOpener opener)
{
    Opener() = std::move(opener);
}

void OpenInBrowser(const QString& address)
{
    // Text without "://" is treated as a local path and turned into a file URL.
    const QUrl url = address.contains("://") ? QUrl(address) : QUrl::fromLocalFile(address);
    if (Opener()(url))
        return;
    QApplication::clipboard()->setText(address);
    QMessageBox::information(QApplication::activeWindow(), "Zandrel Workshop", BrowserFailedMessage);
}

} // namespace zandrel::workbench
