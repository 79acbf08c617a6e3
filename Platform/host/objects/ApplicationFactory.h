#pragma once

#include "Application.h"

#include "com/ComObject.h"

namespace Host {

// The class object of the host application: every creation hands out the one application.
class ApplicationFactory final : public ComObject<ApplicationFactory, IClassFactory>
{
public:
    ApplicationFactory(std::shared_ptr<HostSession> session, ComRef<Application> application);

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown *outer, REFIID iid, void **object) override;
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;

private:
    const std::shared_ptr<HostSession> m_session;
    const ComRef<Application> m_application;
};

} // namespace Host
