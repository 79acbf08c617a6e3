/*
 * Polls the FIFO from its own thread with non-blocking write opens, and records a reader whenever
 * such an open succeeds.
 */
#include "FifoReaderWatch.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>

FifoReaderWatch::FifoReaderWatch(const QString &path)
    : m_path(QFile::encodeName(path))
    , m_thread([this] { watch(); })
{}

FifoReaderWatch::~FifoReaderWatch()
{
    // Set before the join, so the loop ends after at most one more 5 ms pause.
    m_stopped = true;
    m_thread.join();
}

void FifoReaderWatch::watch()
{
    while (!m_stopped) {
        const int writer = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0) {
            m_readerSeen = true;
            ::close(writer);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}
