/*
 * Keeps one process-wide host: the static built on first use creates the session with an empty
 * model and the application object, then registers the application's class factory for the
 * process. claim and release pass it between holders.
 */
#include "RunningHost.h"

#include "HostSession.h"
#include "objects/Application.h"
#include "objects/ApplicationFactory.h"

#include <stdexcept>

namespace Host {

RunningHost &RunningHost::instance()
{
    static RunningHost host;
    return host;
}

RunningHost::RunningHost()
    : m_session(std::make_shared<HostSession>(std::make_shared<BuildingModel>(ModelData())))
    , m_application(Application::create(m_session))
{
    const ComRef<ApplicationFactory> factory = ApplicationFactory::create(m_session, m_application);
    const HRESULT result = CoRegisterClassObject(
        __uuidof(Tolvo::Application), static_cast<IClassFactory *>(factory.get()),
        CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &m_registrationCookie);
    if (FAILED(result))
        throw std::runtime_error("Could not register the host application class");
}

RunningHost::~RunningHost()
{
    CoRevokeClassObject(m_registrationCookie);
}

void RunningHost::claim(std::shared_ptr<BuildingModel> model)
{
    // exchange sets the flag and returns the old value, so only the first claimer after a release
    // sees false.
    if (m_claimed.exchange(true))
        throw std::logic_error("Only one stand-in host at a time can run in a process");
    m_session->reset(std::move(model));
}

void RunningHost::release()
{
    m_session->listeners().clear();
    m_session->faults().clear();
    m_claimed = false;
}

} // namespace Host
