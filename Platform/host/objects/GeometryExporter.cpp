/*
 * Entry point to one geometry snapshot. Each property call creates a new collection over the same
 * snapshot, one for objects and one for grid items, so all views read the same data.
 */
#include "GeometryExporter.h"

#include "ExportedObjectCollection.h"
#include "GridItemCollection.h"

namespace Host {

GeometryExporter::GeometryExporter(std::shared_ptr<HostSession> session,
                                   std::shared_ptr<const GeometrySnapshot> snapshot)
    : SnapshotObject(std::move(session), std::move(snapshot))
{}

// Repeated calls return distinct collection objects, not one cached instance.
HRESULT GeometryExporter::get_Objects(Tolvo::IExportedObjectCollection **result)
{
    return getObject<Tolvo::IGeometryExporter>("IGeometryExporter::GetObjects", result, [this] {
        return ExportedObjectCollection::create(sharedSession(), snapshot())
            ->newReferenceAs<Tolvo::IExportedObjectCollection>();
    });
}

HRESULT GeometryExporter::get_GridItems(Tolvo::IGridItemCollection **result)
{
    return getObject<Tolvo::IGeometryExporter>("IGeometryExporter::GetGridItems", result, [this] {
        return GridItemCollection::create(sharedSession(), snapshot())
            ->newReferenceAs<Tolvo::IGridItemCollection>();
    });
}

} // namespace Host
