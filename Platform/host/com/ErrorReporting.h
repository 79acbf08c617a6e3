#pragma once

#include <QString>

#include <windows.h>

#include <stdexcept>

namespace Host {

// A failure inside a host call, carried out of the implementation to the COM boundary, where
// it becomes the call's HRESULT and the thread's error info.
class HostError : public std::runtime_error
{
public:
    HostError(HRESULT result, const QString &description);

    HRESULT result() const { return m_result; }
    const QString &description() const { return m_description; }

private:
    HRESULT m_result;
    QString m_description;
};

// Sets the calling thread's error info (source, interface, description) and returns `result`.
HRESULT reportError(HRESULT result, const QString &description, REFIID iid);

} // namespace Host
