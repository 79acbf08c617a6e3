/*
 * Lists the snapshot's objects by position: the count is the size of its object vector, and each
 * get wraps the chosen entry in a new ExportedObject.
 */
#include "ExportedObjectCollection.h"

#include "ExportedObject.h"

namespace Host {

ExportedObjectCollection::ExportedObjectCollection(std::shared_ptr<HostSession> session,
                                                   std::shared_ptr<const GeometrySnapshot> snapshot)
    : SnapshotObject(std::move(session), std::move(snapshot))
{}

HRESULT ExportedObjectCollection::get_Count(LONG *result)
{
    return getValue<Tolvo::IExportedObjectCollection>(
        "IExportedObjectCollection::GetCount", result,
        [this] { return static_cast<LONG>(snapshot()->objects.size()); });
}

HRESULT ExportedObjectCollection::raw_Get(LONG index, Tolvo::IExportedObject **result)
{
    return getObject<Tolvo::IExportedObjectCollection>(
        "IExportedObjectCollection::Get", result, [&] {
            // The index is checked against the same vector before use, and the wrapper gets the
            // snapshot too, so its reference stays valid.
            const ExportedObjectData &object =
                snapshot()->objects[checkedIndex(index, snapshot()->objects.size())];
            return ExportedObject::create(sharedSession(), snapshot(), object)
                ->newReferenceAs<Tolvo::IExportedObject>();
        });
}

} // namespace Host
