#pragma once

#include "com/FaultInjector.h"
#include "model/BuildingModel.h"
#include "ui/HostListeners.h"
#include "ui/UserInterfaceLog.h"

#include <QString>

#include <windows.h>

#include <memory>
#include <mutex>

namespace Host {

// What every host object of one stand-in host shares: the current model, the host's settings,
// the recorded user interface and the installed faults. Holds no COM object, so host objects
// can keep it alive without forming reference cycles.
class HostSession final
{
public:
    explicit HostSession(std::shared_ptr<BuildingModel> model);

    // Starts over with the model: default locale, no window, no faults, nothing recorded.
    void reset(std::shared_ptr<BuildingModel> model);

    std::shared_ptr<BuildingModel> model() const;
    void setModel(std::shared_ptr<BuildingModel> model);

    QString locale() const;
    void setLocale(const QString &locale);

    LONG_PTR mainWindowHandle() const;
    void setMainWindowHandle(LONG_PTR handle);

    FaultInjector &faults() { return m_faults; }
    UserInterfaceLog &userInterface() { return m_userInterface; }
    HostListeners &listeners() { return m_listeners; }

private:
    mutable std::mutex m_mutex;
    std::shared_ptr<BuildingModel> m_model;
    static QString defaultLocale() { return QStringLiteral("ru_RU"); }

    QString m_locale = defaultLocale();
    LONG_PTR m_mainWindowHandle = 0;
    FaultInjector m_faults;
    UserInterfaceLog m_userInterface;
    HostListeners m_listeners;
};

} // namespace Host
