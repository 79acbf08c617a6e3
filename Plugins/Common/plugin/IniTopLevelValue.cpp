/*
 * Sets one top-level key in the bytes of an ini file and leaves every other byte alone. A leading
 * UTF-16 byte-order mark selects decoding into std::u16string; any other content is edited as
 * bytes in std::string. withValue, templated over both, walks the lines, tracks whether each
 * section counts as top level, rewrites each matching key's value in place, or inserts a key line
 * when none matched. The result is re-encoded in the same byte order behind the same mark.
 */
#include "IniTopLevelValue.h"

#include <QtEndian>

#include <string>

namespace {

const QByteArray utf8Mark("\xEF\xBB\xBF");
const QByteArray utf16LittleEndianMark("\xFF\xFE");
const QByteArray utf16BigEndianMark("\xFE\xFF");

// An ASCII text in the file's code units: bytes, or UTF-16 code units.
template<class Text>
Text ascii(const QByteArray &text)
{
    // Each ASCII byte widens to one unit; key and value are ASCII, so no decoding is needed.
    return Text(text.cbegin(), text.cend());
}

template<class Text>
bool isBlank(typename Text::value_type unit)
{
    return unit == ' ' || unit == '\t';
}

template<class Text>
Text trimmed(const Text &text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank<Text>(text[begin]))
        ++begin;
    while (end > begin && isBlank<Text>(text[end - 1]))
        --end;
    // Only spaces and tabs are trimmed: ' \tkey ' gives 'key'.
    return text.substr(begin, end - begin);
}

// QSettings reads the keys of [General], in any case, as top-level keys.
template<class Text>
bool isGeneralSection(const Text &name)
{
    const char general[] = "general";
    if (name.size() != sizeof general - 1)
        return false;
    for (std::size_t index = 0; index < name.size(); ++index) {
        const int unit = name[index];
        // Case folding covers ASCII only, so 'GENERAL' matches and no non-ASCII unit does.
        const int lower = unit >= 'A' && unit <= 'Z' ? unit - 'A' + 'a' : unit;
        if (lower != general[index])
            return false;
    }
    return true;
}

// One line of the file: its text runs from `begin` to `end`, its line end to `next`.
struct Line
{
    std::size_t begin;
    std::size_t end;
    std::size_t next;
};

template<class Text>
Line lineAt(const Text &text, std::size_t begin)
{
    const std::size_t feed = text.find(typename Text::value_type('\n'), begin);
    if (feed == Text::npos)
        return {begin, text.size(), text.size()};
    // A CR just before the LF belongs to the line end: 'a=1\r\n' read from 0 gives end 3 and next
    // 5, while a last line without an LF has next equal to end.
    const std::size_t end = feed > begin && text[feed - 1] == '\r' ? feed - 1 : feed;
    return {begin, end, feed + 1};
}

// The line end the file uses, for a line that is added.
template<class Text>
Text lineEndOf(const Text &text)
{
    const Line first = lineAt(text, 0);
    // Two units between end and next mean CRLF; a file without any line feed gets LF.
    return ascii<Text>(first.next - first.end == 2 ? "\r\n" : "\n");
}

// The text with the key's value set; Text is std::string or std::u16string.
template<class Text>
Text withValue(const Text &text, const Text &key, const Text &value)
{
    Text result;
    std::size_t copied = 0;
    // Lines before any header are top level; each header then sets this to whether it names
    // [General].
    bool topLevel = true;
    bool found = false;
    std::size_t afterGeneralHeader = Text::npos;
    // This is false when the first [General] header is the last line and has no line end; the new
    // key line then needs a line end in front of it instead of behind it.
    bool generalHeaderEnded = true;
    for (std::size_t begin = 0; begin < text.size();) {
        const Line line = lineAt(text, begin);
        const Text content = text.substr(line.begin, line.end - line.begin);
        const Text stripped = trimmed(content);
        if (!stripped.empty() && stripped.front() == '[') {
            const std::size_t close = stripped.find(typename Text::value_type(']'));
            // A header without ']' leaves close at npos, so the name is the rest of the line.
            topLevel = isGeneralSection(trimmed(stripped.substr(1, close - 1)));
            if (topLevel && afterGeneralHeader == Text::npos) {
                afterGeneralHeader = line.next;
                generalHeaderEnded = line.next > line.end;
            }
        } else if (topLevel) {
            const std::size_t equals = content.find(typename Text::value_type('='));
            // Only the first '=' splits the line, and the trimmed key must match exactly, case
            // included: ' name = x' matches 'name'.
            if (equals != Text::npos && trimmed(content.substr(0, equals)) == key) {
                std::size_t valueBegin = line.begin + equals + 1;
                while (valueBegin < line.end && isBlank<Text>(text[valueBegin]))
                    ++valueBegin;
                // Every matching line is rewritten, duplicates included. The text up to the
                // value's first non-blank unit is kept, the rest of the line's content is
                // replaced, and its line end stays: 'k = old\r\n' with 'on' gives 'k = on\r\n'.
                result += text.substr(copied, valueBegin - copied);
                result += value;
                copied = line.end;
                found = true;
            }
        }
        begin = line.next;
    }
    result += text.substr(copied);
    if (found)
        return result;

    const Text lineEnd = lineEndOf(text);
    const Text keyLine = key + ascii<Text>("=") + value;
    if (afterGeneralHeader != Text::npos) {
        // '[General]\n' becomes '[General]\nkey=value\n'; '[General]' at the very end becomes
        // '[General]\nkey=value'.
        const Text inserted = generalHeaderEnded ? keyLine + lineEnd : lineEnd + keyLine;
        return text.substr(0, afterGeneralHeader) + inserted + text.substr(afterGeneralHeader);
    }
    if (text.empty())
        return ascii<Text>("[General]") + lineEnd + keyLine + lineEnd;
    // Keys before the first section are top-level keys too.
    return keyLine + lineEnd + text;
}

std::u16string fromUtf16(const QByteArray &bytes, bool bigEndian)
{
    // A trailing odd byte would be dropped here; withUtf16Value splits it off before calling.
    std::u16string units(static_cast<std::size_t>(bytes.size() / 2), u'\0');
    for (std::size_t index = 0; index < units.size(); ++index) {
        const uchar *const unit = reinterpret_cast<const uchar *>(bytes.constData()) + 2 * index;
        units[index] = static_cast<char16_t>(bigEndian ? qFromBigEndian<quint16>(unit)
                                                       : qFromLittleEndian<quint16>(unit));
    }
    return units;
}

QByteArray toUtf16(const std::u16string &units, bool bigEndian)
{
    // Uninitialized is enough because every byte pair is written below.
    QByteArray bytes(static_cast<int>(units.size() * 2), Qt::Uninitialized);
    for (std::size_t index = 0; index < units.size(); ++index) {
        uchar *const unit = reinterpret_cast<uchar *>(bytes.data()) + 2 * index;
        const quint16 code = units[index];
        if (bigEndian)
            qToBigEndian(code, unit);
        else
            qToLittleEndian(code, unit);
    }
    return bytes;
}

QByteArray withUtf16Value(const QByteArray &content, const QByteArray &key, const QByteArray &value,
                          bool bigEndian)
{
    const QByteArray mark = content.left(2);
    const QByteArray body = content.mid(2);
    // An odd last byte is no code unit; it stays where it is.
    const int whole = body.size() & ~1;
    const std::u16string text = fromUtf16(body.left(whole), bigEndian);
    const std::u16string edited =
        withValue(text, ascii<std::u16string>(key), ascii<std::u16string>(value));
    return mark + toUtf16(edited, bigEndian) + body.mid(whole);
}

} // namespace

QByteArray withIniTopLevelValue(const QByteArray &content, const QByteArray &key,
                                const QByteArray &value)
{
    if (content.startsWith(utf16LittleEndianMark))
        return withUtf16Value(content, key, value, false);
    if (content.startsWith(utf16BigEndianMark))
        return withUtf16Value(content, key, value, true);
    // Without a UTF-16 mark, only ASCII units are looked at, so other bytes pass through whatever
    // their encoding; a UTF-8 mark is set aside and put back in front.
    const int markSize = content.startsWith(utf8Mark) ? utf8Mark.size() : 0;
    const std::string text(content.constData() + markSize,
                           static_cast<std::size_t>(content.size() - markSize));
    const std::string edited = withValue(text, ascii<std::string>(key), ascii<std::string>(value));
    return content.left(markSize) + QByteArray(edited.data(), static_cast<int>(edited.size()));
}
