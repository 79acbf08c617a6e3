#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Collects the log messages of the process as "<level letter>: <text>" while it exists, in
// place of the installed handler, which it restores.
class CapturedLog final
{
public:
    CapturedLog();
    ~CapturedLog();

    CapturedLog(const CapturedLog &) = delete;
    CapturedLog &operator=(const CapturedLog &) = delete;

    QStringList lines() const;
    // The lines at critical level, without their level letter.
    QStringList criticals() const;

private:
    QtMessageHandler m_previousHandler;
};
