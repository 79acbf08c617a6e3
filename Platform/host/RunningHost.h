#pragma once

#include "com/ComRef.h"

#include <windows.h>

#include <atomic>
#include <memory>

namespace Host {

class Application;
class BuildingModel;
class HostSession;

// The one host application of the process. Plug-ins keep the application object they created
// for as long as they are loaded, so the application and its registration live for the whole
// process; each StandInHost claims them in turn and starts them over with its own model.
class RunningHost final
{
public:
    static RunningHost &instance();

    RunningHost(const RunningHost &) = delete;
    RunningHost &operator=(const RunningHost &) = delete;

    // Starts the host over with the model: default settings, no faults, nothing recorded.
    // Throws std::logic_error while another StandInHost holds it.
    void claim(std::shared_ptr<BuildingModel> model);
    // Drops the listeners and faults of the holder, which may not outlive it.
    void release();

    HostSession &session() const { return *m_session; }
    Application &application() const { return *m_application.get(); }

private:
    RunningHost();
    ~RunningHost();

    const std::shared_ptr<HostSession> m_session;
    const ComRef<Application> m_application;
    DWORD m_registrationCookie = 0;
    std::atomic<bool> m_claimed{false};
};

} // namespace Host
