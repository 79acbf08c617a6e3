/*
 * Cuts and escapes service or host text for the log: bounded keeps a head with a note of the full
 * length, escaped rewrites one control character, and oneLine cuts first, then escapes.
 */
#include "LogText.h"

#include "soap/TextHead.h"

namespace LogText {

namespace {

// Room for the note, as TextHead keeps it.
constexpr int noteRoom = 64;

QString escapedAll(const QString &text)
{
    QString line;
    line.reserve(text.size());
    for (const QChar character : text) {
        if (isControl(character))
            line += escaped(character);
        else
            line += character;
    }
    return line;
}

} // namespace

bool isControl(QChar character)
{
    const char16_t code = character.unicode();
    // Covers C0 controls, DEL, the C1 range 0x80 to 0x9F, and U+2028 and U+2029.
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029;
}

QString escaped(QChar character)
{
    switch (character.unicode()) {
    case '\n':
        return QStringLiteral("\\n");
    case '\r':
        return QStringLiteral("\\r");
    case '\t':
        return QStringLiteral("\\t");
    default:
        break;
    }
    const ushort code = character.unicode();
    const int digits = code < 0x100 ? 2 : 4;
    return QLatin1String(digits == 2 ? "\\x" : "\\u") +
           QString::number(code, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

QString oneLine(const QString &text)
{
    return escapedAll(bounded(text));
}

std::string oneLine(std::string_view utf8)
{
    // The UTF-8 text is cut to its byte head before it is converted and escaped.
    return oneLine(QString::fromStdString(textHead(utf8))).toStdString();
}

QString bounded(const QString &text)
{
    constexpr int limit = static_cast<int>(TextHead::limit);
    if (text.size() <= limit)
        return text;
    int kept = limit - noteRoom;
    // The note gets 64 characters of the limit; a high surrogate at the cut is dropped too, so no
    // surrogate pair is split.
    if (text.at(kept - 1).isHighSurrogate())
        --kept;
    return text.left(kept) + QStringLiteral(" ... (cut, %1 characters in all)").arg(text.size());
}

std::string bounded(std::string_view utf8)
{
    return textHead(utf8);
}

} // namespace LogText
