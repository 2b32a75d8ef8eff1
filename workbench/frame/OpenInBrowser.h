#pragma once
// Opens a page or address with the desktop's default handler; when none can be
// started the address goes to the clipboard and the user is told so.
#include <QString>
#include <functional>

class QUrl;

namespace zandrel::workbench {

constexpr const char* BrowserFailedMessage =
    "Your internet browser could not be invoked. However, the desired address has been stored in the "
    "clipboard. Please start your browser manually and insert the address by pressing CTRL+V";

// The desktop's "open"; replaceable so that tests need no browser.
using UrlOpener = std::function<bool(const QUrl&)>;
void SetUrlOpener(UrlOpener opener);

// A local file path or an address ("https://...").
void OpenInBrowser(const QString& address);

} // namespace zandrel::workbench
