#pragma once

#include <PluginDelegate.h>

#include <QObject>

// Everything of the shell that is particular to this plug-in: its name, version and
// translation.
class PluginVorinDelegate final
    : public QObject
    , public PluginDelegate
{
    Q_OBJECT

public:
    PluginVorinDelegate() = default;

    std::string name() override;
    std::string version() override;
    std::string translationFile(std::string locale) override;
    boost::optional<ErrorCode> initialize(const wchar_t *pluginDir) override;
    void shutdown() override;
    void reset() override;
    void onSelectionChanged(std::vector<TolvoObjectId> &&ids) override;
};
