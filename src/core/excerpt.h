#pragma once
// Input quoted in a message: at most a short excerpt, with control
// characters written as escapes, so that a field of 50 MB or a file full of
// NUL bytes still gives one readable line.

#include <QString>
#include <QStringView>

namespace qz {

// How many characters of an input a message quotes.
constexpr qsizetype kExcerptLength = 40;

// The text with every control, format and line- or paragraph-separator
// character written as an escape: \0 \t \n \r, \x1B, \u{202E}. A lone
// surrogate is written as an escape too.
inline QString escapedControls(QStringView text) {
    QString out;
    out.reserve(text.size());
    auto hex = [](char16_t u, int width) { return QString::number(u, 16).toUpper().rightJustified(width, QLatin1Char('0')); };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
            continue;
        }
        switch (c.unicode()) {
        case 0: out += QLatin1String("\\0"); continue;
        case '\t': out += QLatin1String("\\t"); continue;
        case '\n': out += QLatin1String("\\n"); continue;
        case '\r': out += QLatin1String("\\r"); continue;
        default: break;
        }
        const QChar::Category cat = c.category();
        if (c.isSurrogate() || cat == QChar::Other_Control || cat == QChar::Other_Format ||
            cat == QChar::Separator_Line || cat == QChar::Separator_Paragraph)
            out += c.unicode() < 0x100 ? QLatin1String("\\x") + hex(c.unicode(), 2)
                                       : QLatin1String("\\u{") + hex(c.unicode(), 4) + QLatin1Char('}');
        else
            out += c;
    }
    return out;
}

// The first kExcerptLength characters of the text, escaped, and "…" when
// there is more.
inline QString excerpt(QStringView text) {
    if (text.size() <= kExcerptLength) return escapedControls(text);
    qsizetype n = kExcerptLength;
    if (text[n - 1].isHighSurrogate() && text[n].isLowSurrogate()) --n;  // never half a character
    return escapedControls(text.first(n)) + QChar(0x2026);
}

}  // namespace qz
