#include "text_binding.h"

#include "text_convert.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace tamrelo::ui {

std::u16string TextBinding::Text() const
{
    // The raw text keeps every character; a paragraph end is U+2029, a line break
    // inside a paragraph U+2028.
    const QString raw = m_widget.document()->toRawText();
    std::u16string text;
    text.reserve(static_cast<std::size_t>(raw.size()) + 64);
    for (const QChar c : raw) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            text += u"\r\n";
        else
            text += c.unicode();
    }
    return text;
}

void TextBinding::Text(std::u16string_view text)
{
    m_widget.setPlainText(toQString(text));
}

} // namespace tamrelo::ui
