#pragma once
// What the management windows share: text in the files' single-byte code page,
// message boxes and questions, digit-only fields.
#include <QString>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class QLineEdit;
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

// The field takes the digits 0..9 only.
void AcceptDigitsOnly(QLineEdit* edit);

} // namespace zandrel::management
