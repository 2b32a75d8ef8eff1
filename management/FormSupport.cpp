/*
 * Converts between Windows-1252 byte strings and Qt text one byte per character, joins and splits
 * line lists for multi-line editors, and builds the shared message boxes, named buttons, the
 * OK/Cancel row, a save-file chooser and digit-only edits. FromCp1252 and ToCp1252 use one
 * 32-entry table for bytes 0x80..0x9F. Every other byte maps to the code point of equal value.
 * Message texts pass through DisplayText, so their "\n\r" breaks show as single line breaks.
 */
#include "management/FormSupport.h"

#include <QDialog>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QMessageBox>
#include <QRegularExpressionValidator>
#include <array>

namespace zandrel::management {
namespace {

// Characters 0x80..0x9F of Windows-1252; 0 marks the five unused codes, which are
// shown as themselves.
constexpr std::array<char16_t, 32> HighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

QString DisplayText(const std::string& text)
{
    QString shown = FromCp1252(text);
    // Replacing after the conversion works because both bytes are below 0x80 and map to
    // themselves. "a\n\rb" shows as two lines, while a lone "\r" stays.
    shown.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    return shown;
}

} // namespace

QString FromCp1252(std::string_view bytes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char c : bytes) {
        const auto code = static_cast<unsigned char>(c);
        // Only bytes 0x80..0x9F consult the table; byte 0x85 reads HighControls[5]. A zero entry,
        // like every byte outside that range, falls back to the code itself, so 0x41 gives U+0041
        // and 0xE9 gives U+00E9.
        const char16_t mapped = code >= 0x80 && code < 0xA0 ? HighControls[code - 0x80] : 0;
        text += QChar(mapped ? mapped : code);
    }
    return text;
}

std::string ToCp1252(const QString& text)
{
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.size()));
    for (const QChar ch : text) {
        const char16_t code = ch.unicode();
        // Passed through directly: code points below 0x80, those from 0xA0 to 0xFF, and the five
        // 0x80..0x9F codes whose table entry is 0. All of these round-trip through FromCp1252
        // unchanged.
        if (code < 0x100 && (code < 0x80 || code >= 0xA0 || HighControls[code - 0x80] == 0)) {
            bytes += static_cast<char>(code);
            continue;
        }
        // Anything else is searched in the table, and the hit's index plus 0x80 is the byte, so
        // index 5 gives 0x85. Code points not in the table, including U+0080..U+009F where the
        // entry is nonzero, become '?'. A character outside the BMP arrives as two surrogate units
        // and yields two '?'.
        const auto* found = std::find(HighControls.begin(), HighControls.end(), code);
        bytes += found == HighControls.end() ? '?' : static_cast<char>(0x80 + (found - HighControls.begin()));
    }
    return bytes;
}

QString LinesToText(const std::vector<std::string>& lines)
{
    QStringList list;
    for (const std::string& line : lines)
        list << FromCp1252(line);
    // Round-trips through TextToLines, except that an empty list and a list holding one empty line
    // both come back as an empty vector.
    return list.join(QLatin1Char('\n'));
}

std::vector<std::string> TextToLines(const QString& text)
{
    std::vector<std::string> lines;
    // Empty text gives no lines rather than one empty line. Otherwise split keeps empty parts, so
    // "a\n" gives two lines, the second empty.
    if (text.isEmpty())
        return lines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        lines.push_back(ToCp1252(line));
    return lines;
}

QString PathText(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

std::filesystem::path TextPath(const QString& text)
{
    return std::filesystem::path(text.toStdString());
}

void ShowMessage(QWidget* parent, const QString& title, const std::string& text)
{
    QMessageBox box(QMessageBox::Information, title, DisplayText(text), QMessageBox::Ok, parent);
    box.exec();
}

bool AskYesNo(QWidget* parent, const QString& title, const std::string& text)
{
    QMessageBox box(QMessageBox::Question, title, DisplayText(text), QMessageBox::Yes | QMessageBox::No, parent);
    return box.exec() == QMessageBox::Yes;
}

QPushButton* NamedButton(QWidget* parent, const char* name, const QString& text, const QString& hint)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    return button;
}

QHBoxLayout* DialogButtonRow(QDialog* dialog, std::initializer_list<QWidget*> leading)
{
    auto* okBtn = NamedButton(dialog, "OkBtn", QStringLiteral("OK"));
    auto* cancelBtn = NamedButton(dialog, "CancelBtn", QStringLiteral("Cancel"));
    okBtn->setDefault(true);
    QObject::connect(okBtn, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancelBtn, &QPushButton::clicked, dialog, &QDialog::reject);
    // The buttons are children of the dialog, but the row has no parent; the caller must add it to
    // a layout, which then owns it.
    auto* row = new QHBoxLayout;
    for (QWidget* widget : leading)
        row->addWidget(widget);
    row->addStretch();
    row->addWidget(okBtn);
    row->addWidget(cancelBtn);
    return row;
}

QString ChooseSaveFile(QWidget* parent, const QString& caption, const std::filesystem::path& folder,
                       const QString& filter, const QString& extension)
{
    QString file = QFileDialog::getSaveFileName(parent, caption, PathText(folder), filter);
    // The check ignores case, so "Set.ZCO" is kept as is while "set" becomes "set.zco". A
    // cancelled dialog returns empty text, and no extension is added to it.
    if (!file.isEmpty() && !file.endsWith(extension, Qt::CaseInsensitive))
        file += extension;
    return file;
}

void AcceptDigitsOnly(QLineEdit* edit)
{
    // The validator is parented to the edit and is deleted with it. The pattern accepts empty
    // text. Ten characters is the digit count of 2147483647, but a ten-digit entry can still be
    // larger than that.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    edit->setMaxLength(10);
}

} // namespace zandrel::management
