/*
 * Replaces each character that ends a line in host text with one blank, and turns a carriage
 * return and its line feed into a single blank. The result is returned as UTF-8.
 */
#include "ObjText.h"

namespace ObjText {

namespace {

bool endsLine(QChar character)
{
    switch (character.unicode()) {
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case u'\u0085':
    case u'\u2028':
    case u'\u2029':
        return true;
    default:
        return false;
    }
}

} // namespace

std::string singleLine(const QString &hostText)
{
    QString text;
    text.reserve(hostText.size());
    for (int index = 0; index < hostText.size(); ++index) {
        const QChar character = hostText.at(index);
        if (!endsLine(character)) {
            text.append(character);
            continue;
        }
        text.append(QLatin1Char(' '));
        // A carriage return directly followed by a line feed gives one blank, not two: "a\r\nb"
        // becomes "a b".
        if (character == u'\r' && index + 1 < hostText.size() && hostText.at(index + 1) == u'\n')
            ++index;
    }
    return text.toStdString();
}

} // namespace ObjText
