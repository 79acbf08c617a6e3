#include "Application.h"

#include "ModelView.h"
#include "Project.h"
#include "UserInterface.h"

#include "com/ConnectionPointLookup.h"

namespace Host {

// Serves the application's properties by building host objects on demand from the shared session.
// It keeps one Selection for its whole life and owns the connection point for application events.
// The view, UI and project getters create a new wrapper on each call, while the selection getter
// always hands out a new reference to the same object.
Application::Application(std::shared_ptr<HostSession> session)
    : HostObject(session)
    , m_selection(Selection::create(session))
    , m_events(ConnectionPoint::create(__uuidof(Tolvo::_IApplicationEvents)))
{}

HRESULT Application::get_MainWindowHandle(LONG_PTR *result)
{
    return getValue<Tolvo::IApplication>("IApplication::GetMainWindowHandle", result,
                                         [this] { return session().mainWindowHandle(); });
}

HRESULT Application::get_ActiveView(Tolvo::IView **result)
{
    return getObject<Tolvo::IApplication>("IApplication::GetActiveView", result, [this] {
        return ModelView::create(sharedSession())->newReferenceAs<Tolvo::IView>();
    });
}

HRESULT Application::get_UI(Tolvo::IUI **result)
{
    return getObject<Tolvo::IApplication>("IApplication::GetUI", result, [this] {
        return UserInterface::create(sharedSession())->newReferenceAs<Tolvo::IUI>();
    });
}

HRESULT Application::get_Project(Tolvo::IProject **result)
{
    return getObject<Tolvo::IApplication>("IApplication::GetProject", result, [this] {
        return Project::create(sharedSession(), session().model())
            ->newReferenceAs<Tolvo::IProject>();
    });
}

HRESULT Application::get_Selection(Tolvo::ISelection **result)
{
    return getObject<Tolvo::IApplication>("IApplication::GetSelection", result, [this] {
        return m_selection->newReferenceAs<Tolvo::ISelection>();
    });
}

HRESULT Application::get_Locale(BSTR *result)
{
    return getText<Tolvo::IApplication>("IApplication::GetLocale", result,
                                        [this] { return session().locale(); });
}

HRESULT Application::EnumConnectionPoints(IEnumConnectionPoints **points)
{
    if (points)
        *points = nullptr;
    return notImplemented("IConnectionPointContainer::EnumConnectionPoints");
}

HRESULT Application::FindConnectionPoint(REFIID iid, IConnectionPoint **point)
{
    return findConnectionPoint(*m_events.get(), iid, point);
}

void Application::fireProjectAboutToClose()
{
    // The local ComRef keeps the project alive while the sinks run. The variant only borrows its
    // IProject pointer, so it is neither released nor cleared afterwards.
    const ComRef<Project> project = Project::create(sharedSession(), session().model());
    VARIANT argument;
    // VariantInit zeroes the variant before only its type and pointer are set.
    VariantInit(&argument);
    argument.vt = VT_DISPATCH;
    argument.pdispVal = static_cast<Tolvo::IProject *>(project.get());
    m_events->fire(Tolvo::DISPID_ProjectAboutToClose, {argument});
}

} // namespace Host
