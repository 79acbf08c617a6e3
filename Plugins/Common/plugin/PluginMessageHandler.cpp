#include "PluginMessageHandler.h"

#include "RunnableThreads.h"

#include <LogText.h>

#include <QDateTime>
#include <QFile>
#include <QMutex>
#include <QStandardPaths>
#include <QString>
#include <QTextStream>
#include <QThread>

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

// The handler's state is constant-initialised and has no destructor: the library's unload tears
// nothing down that a thread inside the handler could still be using.
std::atomic<int> threadsInHandler{0};
std::atomic<unsigned> handlerCalls{0};
// One lock from formatting to the file write keeps the lines of concurrent threads whole.
QBasicMutex writeLock;

// Counts the calling thread as inside the handler for the guard's lifetime.
class HandlerCall final
{
public:
    HandlerCall()
    {
        threadsInHandler.fetch_add(1);
        handlerCalls.fetch_add(1);
    }
    ~HandlerCall() { threadsInHandler.fetch_sub(1); }

    HandlerCall(const HandlerCall &) = delete;
    HandlerCall &operator=(const HandlerCall &) = delete;
};

// Waits, once the handler is no longer installed, until no thread is in its code. Qt calls the
// handler it read before the switch, so a thread of the host may still be on its way in (read,
// not yet counted) or on its way out (no longer counted, not yet returned), a few instructions
// that take as long as the thread is not scheduled. When no thread is counted inside and every
// thread that was runnable has run since without a new call, none is on its way either.
void waitUntilHandlerIsLeft()
{
    for (;;) {
        while (threadsInHandler.load() != 0)
            QThread::yieldCurrentThread();
        const unsigned callsSoFar = handlerCalls.load();
        waitUntilRunnableThreadsHaveRun();
        if (threadsInHandler.load() == 0 && handlerCalls.load() == callsSoFar)
            return;
    }
}

const char *levelWord(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return "D: ";
    case QtInfoMsg:
        return "I: ";
    case QtWarningMsg:
        return "W: ";
    case QtCriticalMsg:
        return "C: ";
    case QtFatalMsg:
        return "F: ";
    }
    return "";
}

bool hasText(const char *text)
{
    return text != nullptr && *text != '\0';
}

bool showsSourceLocation(QtMsgType type, const QMessageLogContext &context)
{
    const bool severe = type == QtCriticalMsg || type == QtFatalMsg;
    return severe && hasText(context.file) && hasText(context.function);
}

// The most of one message that goes into the log: room for a few texts of the service or the
// host, each cut to its head, in one report.
constexpr int messageLimit = 4 * 4096;

// Whether the line break at `index` ends the message or opens a continuation line, indented as
// the lines of a multi-line report are: either way no line can pass for an entry of its own.
bool keepsLineBreak(const QString &message, int index)
{
    return index + 1 == message.size() || message.midRef(index + 1, 4) == QLatin1String("    ");
}

// The message as it goes into the log. Whatever a text from the service or the host that
// reached it unescaped holds, every line of the log is an entry or an indented continuation of
// one, no control character reaches a terminal that shows the log, and no message grows the
// log by more than the limit.
QString loggedText(const QString &message)
{
    const QString text =
        message.size() > messageLimit
            ? message.left(messageLimit) +
                  QStringLiteral(" ... (cut, %1 characters in all)").arg(message.size())
            : message;
    QString logged;
    logged.reserve(text.size());
    for (int index = 0; index < text.size(); ++index) {
        const QChar character = text.at(index);
        const bool kept = !LogText::isControl(character) || character == QLatin1Char('\t') ||
                          (character == QLatin1Char('\n') && keepsLineBreak(text, index));
        if (kept)
            logged += character;
        else
            logged += LogText::escaped(character);
    }
    return logged;
}

QString logFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Tolvo Software/TolvoPluginsLog.log");
}

// The file is opened for each line, so a folder that appears later is used from then on.
void appendToLogFile(const QString &path, const QByteArray &line)
{
    QFile logFile(path);
    if (logFile.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        logFile.write(line);
        logFile.close();
        return;
    }
    std::fprintf(stderr, "%s", line.constData());
}

} // namespace

QByteArray formatLogLine(QtMsgType type, const QMessageLogContext &context, const QString &message,
                         const QDateTime &time)
{
    QByteArray line;
    QTextStream stream(&line, QIODevice::WriteOnly | QIODevice::Text);
    stream << time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")) << ':';
    if (hasText(context.category))
        stream << QString::fromUtf8(context.category) << ':';
    stream << levelWord(type) << loggedText(message);
    if (showsSourceLocation(type, context)) {
        stream << " (" << QString::fromUtf8(context.file) << ':' << context.line << ", "
               << QString::fromUtf8(context.function) << ')';
    }
    stream << Qt::endl;
    return line;
}

void pluginMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const HandlerCall call;
    const QMutexLocker lock(&writeLock);
    // Fixed at the first message; destroyed at the unload, when no thread is inside any more.
    static const QString path = logFilePath();
    const QByteArray line = formatLogLine(type, context, message, QDateTime::currentDateTime());
    OutputDebugStringA(line.constData());
    appendToLogFile(path, line);
    if (type == QtFatalMsg)
        std::abort();
}

PluginMessageHandler::PluginMessageHandler()
    : m_previous(qInstallMessageHandler(pluginMessageHandler))
{}

PluginMessageHandler::~PluginMessageHandler()
{
    qInstallMessageHandler(m_previous);
    // The library's code must stay until every thread that Qt handed a message has left it.
    waitUntilHandlerIsLeft();
}
