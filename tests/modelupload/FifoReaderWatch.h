#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <thread>

// Watches a FIFO for a reader while it lives: opening the FIFO for writing without waiting
// succeeds only while some reader has it open or waits in opening it, and lets such a reader go
// on, so a reader that would wait forever for a writer is seen and released.
class FifoReaderWatch final
{
public:
    explicit FifoReaderWatch(const QString &path);
    ~FifoReaderWatch();

    FifoReaderWatch(const FifoReaderWatch &) = delete;
    FifoReaderWatch &operator=(const FifoReaderWatch &) = delete;

    bool readerSeen() const { return m_readerSeen; }

private:
    void watch();

    const QByteArray m_path;
    std::atomic<bool> m_stopped{false};
    std::atomic<bool> m_readerSeen{false};
    std::thread m_thread;
};
