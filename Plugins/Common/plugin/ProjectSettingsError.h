#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>

// Settings of the host project that cannot be read or written: the host model does not carry
// them, or the host refused them. The text names the settings and tells the user what to do;
// what() gives it in English for the log, userText() in the user's language.
class ProjectSettingsError final : public std::runtime_error
{
public:
    explicit ProjectSettingsError(const QStringList &settingNames);

    QString userText() const;

private:
    const QString m_names; // quoted, separated by commas
};
