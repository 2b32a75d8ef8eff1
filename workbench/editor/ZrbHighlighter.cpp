#include "workbench/editor/ZrbHighlighter.h"

#include "management/FormSupport.h"
#include "workbench/editor/SourceTokens.h"

namespace zandrel::workbench {
namespace {

QTextCharFormat Format(const QColor& color, bool bold = false, bool italic = false)
{
    QTextCharFormat format;
    format.setForeground(color);
    if (bold)
        format.setFontWeight(QFont::Bold);
    format.setFontItalic(italic);
    return format;
}

} // namespace

TZrbHighlighter::TZrbHighlighter(QTextDocument* document) : QSyntaxHighlighter(document)
{
    // Indexed by TSourceTokenKind.
    Formats = {
        Format(QColor(0x60, 0x80, 0x60), false, true), // Comment
        Format(QColor(0x80, 0x40, 0x00), true),        // Header
        Format(QColor(0x00, 0x00, 0x80), true),        // Bank
        Format(QColor(0x00, 0x00, 0xC0), true),        // Mnemonic
        Format(QColor(0xB0, 0x00, 0x00)),              // Number
        Format(QColor(0x00, 0x70, 0x70)),              // Variable
        Format(QColor(0x80, 0x00, 0x80)),              // SystemVar
        Format(QColor(0xC0, 0x50, 0x00)),              // RemoteVar
        Format(QColor(0x00, 0x80, 0x00), true),        // Label
        Format(QColor(0x90, 0x60, 0x00), true),        // Define
        Format(QColor(0x50, 0x50, 0xA0), false, true), // Parameter
    };
}

void TZrbHighlighter::highlightBlock(const QString& text)
{
    // The code page maps one character to one byte, so positions carry over.
    for (const TSourceToken& token : SourceTokens(management::ToCp1252(text)))
        setFormat(token.Start, token.Length, Formats[static_cast<size_t>(token.Kind)]);
}

} // namespace zandrel::workbench
