/*
 * Hands every creation request the same application through QueryInterface, so each client gets
 * that one object under the interface it asked for.
 */
#include "ApplicationFactory.h"

#include "com/ErrorReporting.h"

namespace Host {

ApplicationFactory::ApplicationFactory(std::shared_ptr<HostSession> session,
                                       ComRef<Application> application)
    : m_session(std::move(session))
    , m_application(std::move(application))
{}

HRESULT ApplicationFactory::CreateInstance(IUnknown *outer, REFIID iid, void **object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    // A failure that the session's faults hold for this call name is reported instead of creating
    // anything.
    if (const auto failure = m_session->faults().takeFailure("IClassFactory::CreateInstance"))
        return reportError(failure->result, failure->description, __uuidof(IClassFactory));
    return m_application->QueryInterface(iid, object);
}

HRESULT ApplicationFactory::LockServer(BOOL)
{
    return S_OK;
}

} // namespace Host
