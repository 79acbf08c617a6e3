#include "RunnableThreads.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace {

// How long to leave the processor to the other threads between two looks at them.
constexpr std::chrono::milliseconds pollInterval{1};

struct ThreadRunTime
{
    QString folder;
    qulonglong nanoseconds;
};

QByteArray readTaskFile(const QString &folder, const char *name)
{
    QFile file(folder + QLatin1Char('/') + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The scheduler's state letter of a thread: R running or ready, D in uninterruptible wait (a page
// fault among others), S sleeping; 0 when the thread has ended. The name before it is in
// parentheses and may hold any character, so the letter is found after the last one.
char threadState(const QString &folder)
{
    const QByteArray stat = readTaskFile(folder, "stat");
    const int nameEnd = stat.lastIndexOf(')');
    return nameEnd >= 0 && nameEnd + 2 < stat.size() ? stat.at(nameEnd + 2) : '\0';
}

// The time the thread has spent on a processor; 0 when it has ended.
qulonglong runTime(const QString &folder)
{
    const QByteArray schedstat = readTaskFile(folder, "schedstat");
    return schedstat.left(schedstat.indexOf(' ')).toULongLong();
}

std::vector<ThreadRunTime> runnableOtherThreads()
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    const QString self = QString::number(gettid());
    std::vector<ThreadRunTime> runnable;
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (task == self)
            continue;
        const QString folder = tasks.filePath(task);
        const char state = threadState(folder);
        if (state == 'R' || state == 'D')
            runnable.push_back({folder, runTime(folder)});
    }
    return runnable;
}

bool hasRunOrEnded(const ThreadRunTime &thread)
{
    const qulonglong now = runTime(thread.folder);
    return now == 0 || now > thread.nanoseconds;
}

} // namespace

void waitUntilRunnableThreadsHaveRun()
{
    std::vector<ThreadRunTime> waiting = runnableOtherThreads();
    for (;;) {
        waiting.erase(std::remove_if(waiting.begin(), waiting.end(), hasRunOrEnded), waiting.end());
        if (waiting.empty())
            return;
        std::this_thread::sleep_for(pollInterval);
    }
}
