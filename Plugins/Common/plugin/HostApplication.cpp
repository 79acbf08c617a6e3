/*
 * Creates the host application object once through COM and hands out references to it.
 */
#include "HostApplication.h"

namespace {

Tolvo::IApplicationPtr createApplication()
{
    Tolvo::IApplication *application = nullptr;
    const HRESULT result =
        CoCreateInstance(__uuidof(Tolvo::Application), nullptr, CLSCTX_INPROC_SERVER,
                         __uuidof(Tolvo::IApplication), reinterpret_cast<void **>(&application));
    Tolvo::IApplicationPtr pointer;
    if (SUCCEEDED(result))
        pointer.Attach(application);
    return pointer;
}

} // namespace

Tolvo::IApplicationPtr hostApplication()
{
    // A function-local static is initialised once, even with concurrent first calls; a failed
    // creation stays null.
    static const Tolvo::IApplicationPtr application = createApplication();
    return application;
}
