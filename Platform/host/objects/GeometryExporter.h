#pragma once

#include "SnapshotObject.h"

#include <Tolvo.h>

namespace Host {

// The project's geometry exporter: the model's geometry as it was when it was asked for.
class GeometryExporter final : public SnapshotObject<GeometryExporter, Tolvo::IGeometryExporter>
{
public:
    GeometryExporter(std::shared_ptr<HostSession> session,
                     std::shared_ptr<const GeometrySnapshot> snapshot);

    HRESULT STDMETHODCALLTYPE get_Objects(Tolvo::IExportedObjectCollection **result) override;
    HRESULT STDMETHODCALLTYPE get_GridItems(Tolvo::IGridItemCollection **result) override;
};

} // namespace Host
