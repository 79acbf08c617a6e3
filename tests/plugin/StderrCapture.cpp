/*
 * Redirects file descriptor 2 into an unnamed temporary file for as long as capturing lasts, then
 * reads the file back on finish.
 */
#include "StderrCapture.h"

#include <iostream>
#include <stdexcept>
#include <unistd.h>

StderrCapture::StderrCapture()
    : m_capture(std::tmpfile())
{
    if (m_capture == nullptr)
        throw std::runtime_error("cannot create a file for standard error");
    // Pending stdio output is flushed first so that it goes to the real standard error, not into
    // the capture.
    std::fflush(stderr);
    m_savedStderr = dup(STDERR_FILENO);
    dup2(fileno(m_capture), STDERR_FILENO);
}

StderrCapture::~StderrCapture()
{
    restore();
    std::fclose(m_capture);
}

QByteArray StderrCapture::finish()
{
    restore();
    QByteArray captured;
    // Writing left the position at the end, so it is rewound before reading from the start.
    std::rewind(m_capture);
    char buffer[4096];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, m_capture)) > 0)
        captured.append(buffer, static_cast<int>(read));
    return captured;
}

void StderrCapture::restore()
{
    // Returns at once after the first restore, so finish followed by the destructor restores only
    // once.
    if (m_savedStderr < 0)
        return;
    // Buffered output written during the capture is flushed so it lands in the file before
    // descriptor 2 is switched back.
    std::cerr.flush();
    std::fflush(stderr);
    dup2(m_savedStderr, STDERR_FILENO);
    close(m_savedStderr);
    m_savedStderr = -1;
}
