#pragma once

#include <QString>

#include <cstdint>
#include <stdexcept>
#include <string>

class QFile;

// The project file's content as the model file request carries it: Base64 text (standard
// alphabet with padding, no line breaks).
namespace ProjectFileText {

// The largest file that is sent: its Base64 text stays below 2 GiB, the most that a SOAP
// receiver takes in one message by default and that Qt's byte arrays hold.
constexpr std::int64_t maxFileSize = (std::int64_t{0x7fffffff} / 4) * 3;

// A project file that cannot be sent whole: missing, not a regular file, not readable, too
// large, unreadable part-way, or more than the memory can hold. The text names the file, and its
// size once it has been opened.
class NotSendable final : public std::runtime_error
{
public:
    NotSendable(const QString &path, const QString &reason);
    NotSendable(const QString &path, std::int64_t size, const QString &reason);
};

// Opens the file at `path` for reading when it is a regular file. A FIFO or a device is never
// opened: opening one can wait for a writer forever.
void open(QFile &file, const QString &path);

// Reads the open file from its start and encodes it, without holding the raw content whole.
std::string encode(QFile &file, const QString &path);

} // namespace ProjectFileText
