/*
 * Logs from eight threads at once through the plug-in's message handler. It then checks that the
 * log file and the captured standard error each hold every message exactly once, each on a whole
 * line of its own. Each thread sends 200 info messages padded with 300 characters, so a line
 * broken by another thread's output fails the line pattern.
 */
#include "PluginLog.h"
#include "PluginMessageHandler.h"
#include "StderrCapture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr int threadCount = 8;
constexpr int messagesPerThread = 200;
// Length of the run of 'x' appended to every message; the line pattern below requires exactly this
// many.
constexpr int paddingLength = 300;

void logFromThread(int thread)
{
    const QByteArray padding(paddingLength, 'x');
    for (int message = 0; message < messagesPerThread; ++message)
        qCInfo(pluginVorinLog, "thread %d message %d %s", thread, message, padding.constData());
}

// Every line must be one whole message, and every message must be there exactly once.
void expectWholeLines(const QByteArray &text)
{
    // With %1 replaced, the pattern ends in x{300}. It captures the thread number (one digit,
    // enough for threads 0 to 7) and the message number, after a millisecond timestamp and the
    // ":PluginVorin:I: " prefix.
    const QRegularExpression wholeLine(
        QStringLiteral(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}:PluginVorin:I: )"
                       R"(thread (\d) message (\d+) x{%1}$)")
            .arg(paddingLength));
    QList<QByteArray> lines = text.split('\n');
    // Text ending in a newline splits with an empty last element, for example "a\nb\n" gives a, b
    // and "". Removing that element leaves only the message lines.
    ASSERT_EQ(lines.takeLast(), QByteArray()) << "the text must end with a whole line";
    // 8 threads times 200 messages gives 1600 lines.
    ASSERT_EQ(lines.size(), threadCount * messagesPerThread);

    std::set<std::pair<int, int>> seen;
    for (const QByteArray &line : lines) {
        const auto match = wholeLine.match(QString::fromUtf8(line));
        ASSERT_TRUE(match.hasMatch()) << line.constData();
        // Duplicate pairs collapse in the set, so a size of 1600 alongside 1600 lines means no
        // message is repeated or missing.
        seen.emplace(match.captured(1).toInt(), match.captured(2).toInt());
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(threadCount * messagesPerThread));
}

} // namespace

TEST(PluginMessageHandlerThreadsTest, concurrentMessagesBecomeWholeLines)
{
    const QTemporaryDir dataHome;
    ASSERT_TRUE(dataHome.isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    // The folder exists before the handler is installed, so every message goes to the file as well
    // as standard error.
    ASSERT_TRUE(QDir(dataHome.path()).mkpath(QStringLiteral("Tolvo Software")));
    const QtMessageHandler previousHandler = qInstallMessageHandler(pluginMessageHandler);

    // The debugger output goes to standard error on this platform.
    StderrCapture debuggerOutput;
    std::vector<std::thread> threads;
    for (int thread = 0; thread < threadCount; ++thread)
        threads.emplace_back(logFromThread, thread);
    for (std::thread &thread : threads)
        thread.join();
    // All threads are joined before finishing, so no thread is still writing while the capture is
    // read.
    const QByteArray debuggerText = debuggerOutput.finish();
    qInstallMessageHandler(previousHandler);

    QFile logFile(dataHome.filePath(QStringLiteral("Tolvo Software/TolvoPluginsLog.log")));
    ASSERT_TRUE(logFile.open(QIODevice::ReadOnly));
    expectWholeLines(logFile.readAll());
    expectWholeLines(debuggerText);
}
