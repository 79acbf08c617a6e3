/*
 * Serves the model's selected object ids to plug-ins and owns the connection point for selection
 * events. FindConnectionPoint hands out that one point, fireSelectionChanged sends the change
 * through it, and sinks then read get_ObjectIds for the new ids.
 */
#include "Selection.h"

#include "com/ConnectionPointLookup.h"
#include "com/Conversions.h"

namespace Host {

Selection::Selection(std::shared_ptr<HostSession> session)
    : HostObject(std::move(session))
    , m_events(ConnectionPoint::create(__uuidof(Tolvo::_ISelectionEvents)))
{}

HRESULT Selection::get_ObjectIds(SAFEARRAY **result)
{
    return getObject<Tolvo::ISelection>("ISelection::GetObjectIds", result, [this] {
        // The inner lambda returns data.selection by value, so the array is built from a copy
        // taken inside read.
        return newIdArray(
            session().model()->read([](const ModelData &data) { return data.selection; }));
    });
}

HRESULT Selection::EnumConnectionPoints(IEnumConnectionPoints **points)
{
    if (points)
        *points = nullptr;
    return notImplemented("IConnectionPointContainer::EnumConnectionPoints");
}

HRESULT Selection::FindConnectionPoint(REFIID iid, IConnectionPoint **point)
{
    return findConnectionPoint(*m_events.get(), iid, point);
}

void Selection::fireSelectionChanged()
{
    m_events->fire(Tolvo::DISPID_SelectionChanged);
}

} // namespace Host
