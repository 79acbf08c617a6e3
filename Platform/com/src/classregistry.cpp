#include <objbase.h>

#include <mutex>
#include <vector>

// The in-process class registry: the class factories registered by the host (and by tests)
// in the order of registration. Creation runs outside the lock so that a factory may itself
// create objects.
namespace {

struct Registration
{
    DWORD cookie;
    CLSID clsid;
    IClassFactory *factory;
};

class ClassRegistry final
{
public:
    HRESULT add(REFCLSID clsid, IClassFactory *factory, DWORD &cookie)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        cookie = ++m_lastCookie;
        m_registrations.push_back({cookie, clsid, factory});
        return S_OK;
    }

    // The factory given back to the caller, or null when the cookie is not registered.
    IClassFactory *remove(DWORD cookie)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_registrations.begin(); it != m_registrations.end(); ++it) {
            if (it->cookie == cookie) {
                IClassFactory *const factory = it->factory;
                m_registrations.erase(it);
                return factory;
            }
        }
        return nullptr;
    }

    // A new reference to the latest factory of `clsid`, or null.
    IClassFactory *find(REFCLSID clsid)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_registrations.rbegin(); it != m_registrations.rend(); ++it) {
            if (it->clsid == clsid) {
                it->factory->AddRef();
                return it->factory;
            }
        }
        return nullptr;
    }

private:
    std::mutex m_mutex;
    DWORD m_lastCookie = 0;
    std::vector<Registration> m_registrations;
};

// Never destroyed: objects may be created and revoked during the destruction of statics.
ClassRegistry &classRegistry()
{
    static ClassRegistry *const registry = new ClassRegistry;
    return *registry;
}

} // namespace

HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown *factory, DWORD /*context*/, DWORD /*flags*/,
                              DWORD *cookie)
{
    if (!factory || !cookie)
        return E_INVALIDARG;
    IClassFactory *classFactory = nullptr;
    const HRESULT hr = factory->QueryInterface(&classFactory);
    if (FAILED(hr))
        return hr;
    return classRegistry().add(clsid, classFactory, *cookie);
}

HRESULT CoRevokeClassObject(DWORD cookie)
{
    IClassFactory *const factory = classRegistry().remove(cookie);
    if (!factory)
        return E_INVALIDARG;
    factory->Release();
    return S_OK;
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown *outer, DWORD context, REFIID iid, LPVOID *object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if ((context & CLSCTX_INPROC_SERVER) == 0)
        return REGDB_E_CLASSNOTREG;
    IClassFactory *const factory = classRegistry().find(clsid);
    if (!factory)
        return REGDB_E_CLASSNOTREG;
    const HRESULT hr = factory->CreateInstance(outer, iid, object);
    factory->Release();
    return hr;
}
