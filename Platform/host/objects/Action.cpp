/*
 * Implements the plug-in-facing action as a thin COM front over a shared ActionState. Each setter
 * writes one field of that state and then tells the session's listeners that the user interface
 * changed. Connection points come from the state's own event source.
 */
#include "Action.h"

#include "Image.h"

#include "com/ConnectionPointLookup.h"

namespace Host {

Action::Action(std::shared_ptr<HostSession> session, std::shared_ptr<ActionState> state)
    : HostObject(std::move(session))
    , m_state(std::move(state))
{}

HRESULT Action::put_DisplayName(BSTR value)
{
    return call<Tolvo::IAction>("IAction::PutDisplayName", [&] {
        m_state->setDisplayName(fromBstr(value));
        session().listeners().userInterfaceChanged();
        return S_OK;
    });
}

HRESULT Action::put_ToolTip(BSTR value)
{
    return call<Tolvo::IAction>("IAction::PutToolTip", [&] {
        m_state->setToolTip(fromBstr(value));
        session().listeners().userInterfaceChanged();
        return S_OK;
    });
}

HRESULT Action::put_Enabled(VARIANT_BOOL value)
{
    return call<Tolvo::IAction>("IAction::PutEnabled", [&] {
        // Any nonzero value counts as true, so both VARIANT_TRUE and 1 enable the action.
        m_state->setEnabled(value != VARIANT_FALSE);
        session().listeners().userInterfaceChanged();
        return S_OK;
    });
}

HRESULT Action::put_Checkable(VARIANT_BOOL value)
{
    return call<Tolvo::IAction>("IAction::PutCheckable", [&] {
        m_state->setCheckable(value != VARIANT_FALSE);
        session().listeners().userInterfaceChanged();
        return S_OK;
    });
}

HRESULT Action::put_Icon(Tolvo::IImage *value)
{
    return call<Tolvo::IAction>("IAction::PutIcon", [&] {
        // A null image clears the icon by storing an empty path.
        m_state->setIconPath(value ? Image::fromInterface(value).path() : QString());
        session().listeners().userInterfaceChanged();
        return S_OK;
    });
}

HRESULT Action::EnumConnectionPoints(IEnumConnectionPoints **points)
{
    // The out pointer is cleared before failing, so the caller never holds an uninitialized value.
    if (points)
        *points = nullptr;
    return notImplemented("IConnectionPointContainer::EnumConnectionPoints");
}

HRESULT Action::FindConnectionPoint(REFIID iid, IConnectionPoint **point)
{
    return findConnectionPoint(m_state->events(), iid, point);
}

Action &Action::fromInterface(Tolvo::IAction *action)
{
    // dynamic_cast of a null pointer gives null, so a null action is rejected with the same error.
    Action *const own = dynamic_cast<Action *>(action);
    if (!own)
        throw HostError(E_INVALIDARG, QStringLiteral("The action was not created by this host"));
    return *own;
}

} // namespace Host
