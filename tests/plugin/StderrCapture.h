#pragma once

#include <QByteArray>

#include <cstdio>

// Sends everything written to the process's standard error (file descriptor 2) into a temporary
// file until `finish`, so a test can read what the code under test wrote there.
class StderrCapture final
{
public:
    StderrCapture();
    ~StderrCapture();

    StderrCapture(const StderrCapture &) = delete;
    StderrCapture &operator=(const StderrCapture &) = delete;

    // Restores standard error and returns what was written to it meanwhile.
    QByteArray finish();

private:
    void restore();

    std::FILE *m_capture = nullptr;
    int m_savedStderr = -1;
};
