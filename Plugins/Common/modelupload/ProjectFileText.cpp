/*
 * Turns a project file on disk into the Base64 text that the upload carries. `open` checks the
 * path first and opens only a regular file; `encode` must then be called on that opened file.
 * `encode` rejects files above maxFileSize, reads the file in fixed pieces and appends each
 * piece's Base64 to one string sized up front for the whole result. Every failure, including
 * running out of memory, surfaces as NotSendable with the path in its text.
 */
#include "ProjectFileText.h"

#include <QFile>
#include <QFileInfo>

#include <new>

namespace ProjectFileText {

namespace {

// Bytes read at a time; a multiple of three, so that each piece encodes without padding.
constexpr qint64 pieceSize = 3 * 256 * 1024;

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Each full group of three bytes becomes four characters, one per 6-bit slice of its 24-bit value.
// A tail of one or two bytes is zero-filled and ends in '='. For the two bytes 0x4D 0x61 the group
// is 0x4D6100, which gives the indices 19, 22 and 4 and then one '='.
void appendBase64(std::string &text, const unsigned char *bytes, std::size_t count)
{
    std::size_t index = 0;
    for (; index + 3 <= count; index += 3) {
        const std::uint32_t group = std::uint32_t{bytes[index]} << 16 |
                                    std::uint32_t{bytes[index + 1]} << 8 | bytes[index + 2];
        const char quad[4] = {alphabet[group >> 18], alphabet[(group >> 12) & 63],
                              alphabet[(group >> 6) & 63], alphabet[group & 63]};
        text.append(quad, 4);
    }
    // Only a count that is a multiple of three needs no padding. Every piece but the last is
    // pieceSize bytes, which is such a multiple, so only the final piece can reach the tail below.
    if (index == count)
        return;
    const bool twoLeft = count - index == 2;
    const std::uint32_t group =
        std::uint32_t{bytes[index]} << 16 | (twoLeft ? std::uint32_t{bytes[index + 1]} << 8 : 0);
    const char quad[4] = {alphabet[group >> 18], alphabet[(group >> 12) & 63],
                          twoLeft ? alphabet[(group >> 6) & 63] : '=', '='};
    text.append(quad, 4);
}

// Fills the piece unless the file ends first; the count read, -1 on a read error.
qint64 readPiece(QFile &file, char *piece)
{
    // A read can return fewer bytes than asked for before the file ends. Reading therefore repeats
    // until the piece is full or a read returns 0 at the end of the file.
    qint64 filled = 0;
    while (filled < pieceSize) {
        const qint64 read = file.read(piece + filled, pieceSize - filled);
        if (read < 0)
            return -1;
        if (read == 0)
            break;
        filled += read;
    }
    return filled;
}

} // namespace

// An empty path gives a message with no path in it.
NotSendable::NotSendable(const QString &path, const QString &reason)
    : std::runtime_error(
          (path.isEmpty()
               ? QStringLiteral("The project file cannot be uploaded: %1").arg(reason)
               : QStringLiteral("The project file %1 cannot be uploaded: %2").arg(path, reason))
              .toStdString())
{}

NotSendable::NotSendable(const QString &path, std::int64_t size, const QString &reason)
    : std::runtime_error(QStringLiteral("The project file %1 (%2 bytes) cannot be uploaded: %3")
                             .arg(path, QString::number(size), reason)
                             .toStdString())
{}

void open(QFile &file, const QString &path)
{
    // The checks run in this order, so the message names the first problem found. isFile rejects
    // FIFOs and devices before QFile::open is ever called on them.
    if (path.isEmpty())
        throw NotSendable(path, QStringLiteral("the project has no file path"));
    const QFileInfo info(path);
    if (!info.exists())
        throw NotSendable(path, QStringLiteral("it does not exist"));
    if (info.isDir())
        throw NotSendable(path, QStringLiteral("it is a directory"));
    if (!info.isFile())
        throw NotSendable(path, QStringLiteral("it is not a regular file"));
    if (!file.open(QIODevice::ReadOnly))
        throw NotSendable(path, QStringLiteral("it cannot be read: %1").arg(file.errorString()));
}

std::string encode(QFile &file, const QString &path)
{
    const qint64 size = file.size();
    // The size is checked before anything is reserved. At maxFileSize, 1610612733 bytes, the text
    // is 2147483644 characters, just below 2^31.
    if (size > maxFileSize)
        throw NotSendable(
            path, size,
            QStringLiteral("a project file of at most %1 bytes can be sent").arg(maxFileSize));
    try {
        std::string text;
        // Reserves the exact Base64 length, four characters per started group of three bytes, so
        // the string never reallocates. A 10-byte file reserves (12 / 3) * 4 = 16.
        text.reserve(static_cast<std::size_t>((size + 2) / 3 * 4));
        std::string piece(static_cast<std::size_t>(pieceSize), '\0');
        for (;;) {
            const qint64 read = readPiece(file, piece.data());
            if (read < 0)
                throw NotSendable(path, size,
                                  QStringLiteral("reading it failed: %1").arg(file.errorString()));
            appendBase64(text, reinterpret_cast<const unsigned char *>(piece.data()),
                         static_cast<std::size_t>(read));
            // A short piece means the file has ended. A file whose size is an exact multiple of
            // pieceSize ends with one more read of 0 bytes, which appends nothing.
            if (read < pieceSize)
                return text;
        }
    } catch (const std::bad_alloc &) {
        throw NotSendable(path, size, QStringLiteral("there is not enough memory to encode it"));
    }
}

} // namespace ProjectFileText
