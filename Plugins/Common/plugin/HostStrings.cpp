/*
 * Converts host strings to QString and back by copying 16-bit units, so no text passes through
 * Qt's byte-order-mark handling.
 */
#include "HostStrings.h"

// QString::fromUtf16 and QString::fromWCharArray read a leading byte-order mark: they drop
// U+FEFF and take U+FFFE as a sign to swap every unit after it. The QChar constructor copies.

QString toQString(BSTR text)
{
    if (!text)
        return QString();
    // Embedded zeros stay, since the length comes from SysStringLen and not from a terminating
    // zero.
    return QString(reinterpret_cast<const QChar *>(text), static_cast<int>(SysStringLen(text)));
}

QString toQStringUpToZero(const OLECHAR *text)
{
    if (!text)
        return QString();
    int length = 0;
    while (text[length] != 0)
        ++length;
    return QString(reinterpret_cast<const QChar *>(text), length);
}

QString wideToQString(const wchar_t *text)
{
    QString converted;
    if (!text)
        return converted;
    for (; *text != 0; ++text) {
        const auto unit = static_cast<char32_t>(*text);
        // A wchar_t unit is taken as a whole code point: 0x1F600 becomes the pair D83D DE00, while
        // a surrogate or 0x110000 becomes U+FFFD.
        const bool surrogate = unit >= 0xD800 && unit <= 0xDFFF;
        if (unit > 0x10FFFF || surrogate) {
            converted += QChar::ReplacementCharacter;
        } else if (QChar::requiresSurrogates(unit)) {
            converted += QChar(QChar::highSurrogate(unit));
            converted += QChar(QChar::lowSurrogate(unit));
        } else {
            converted += QChar(static_cast<char16_t>(unit));
        }
    }
    return converted;
}

_bstr_t toBstr(const QString &text)
{
    const BSTR copy = SysAllocStringLen(reinterpret_cast<const OLECHAR *>(text.utf16()),
                                        static_cast<UINT>(text.size()));
    // Passing false makes the wrapper adopt this allocation rather than copy it again.
    return _bstr_t(copy, false);
}

QDebug operator<<(QDebug debug, const std::string &text)
{
    debug << text.c_str();
    return debug;
}
