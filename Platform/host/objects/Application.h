#pragma once

#include "Selection.h"

#include "com/ConnectionPoint.h"
#include "com/HostObject.h"

#include <Tolvo.h>

namespace Host {

// The host application object that CoCreateInstance hands out: one per stand-in host, the
// source of the application events.
class Application final
    : public HostObject<Application, Tolvo::IApplication, IConnectionPointContainer>
{
public:
    explicit Application(std::shared_ptr<HostSession> session);

    HRESULT STDMETHODCALLTYPE get_MainWindowHandle(LONG_PTR *result) override;
    HRESULT STDMETHODCALLTYPE get_ActiveView(Tolvo::IView **result) override;
    HRESULT STDMETHODCALLTYPE get_UI(Tolvo::IUI **result) override;
    HRESULT STDMETHODCALLTYPE get_Project(Tolvo::IProject **result) override;
    HRESULT STDMETHODCALLTYPE get_Selection(Tolvo::ISelection **result) override;
    HRESULT STDMETHODCALLTYPE get_Locale(BSTR *result) override;

    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints **points) override;
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint **point) override;

    // Fires project-about-to-close with the open project to every advised sink.
    void fireProjectAboutToClose();

    Selection &selection() const { return *m_selection.get(); }
    ConnectionPoint &events() const { return *m_events.get(); }

private:
    const ComRef<Selection> m_selection;
    const ComRef<ConnectionPoint> m_events;
};

} // namespace Host
