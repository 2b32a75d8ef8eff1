#pragma once
// What the management windows share: text in the files' single-byte code page,
// message boxes and questions, digit-only fields.
#include <QString>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class QDialog;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace zandrel::management {

// Windows-1252 bytes as shown, and back (characters outside the code page become "?").
QString FromCp1252(std::string_view bytes);
std::string ToCp1252(const QString& text);
QString LinesToText(const std::vector<std::string>& lines);
std::vector<std::string> TextToLines(const QString& text);
QString PathText(const std::filesystem::path& path);
std::filesystem::path TextPath(const QString& text);

// Message texts break lines with "\n\r"; the box shows one line break for it.
void ShowMessage(QWidget* parent, const QString& title, const std::string& text);
bool AskYesNo(QWidget* parent, const QString& title, const std::string& text);

// A button found by its control name.
QPushButton* NamedButton(QWidget* parent, const char* name, const QString& text, const QString& hint = {});
// The dialog's row of buttons: the given ones on the left, "OK" (OkBtn, accepts) and
// "Cancel" (CancelBtn, rejects) on the right.
QHBoxLayout* DialogButtonRow(QDialog* dialog, std::initializer_list<QWidget*> leading = {});
// A save dialog in the folder; the chosen name gets the extension when it lacks it.
// Empty when the user cancelled.
QString ChooseSaveFile(QWidget* parent, const QString& caption, const std::filesystem::path& folder,
                       const QString& filter, const QString& extension);

// The field takes the digits 0..9 only.
void AcceptDigitsOnly(QLineEdit* edit);

} // namespace zandrel::management
