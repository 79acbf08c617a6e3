#pragma once

#include "SnapshotObject.h"

#include <Tolvo.h>

namespace Host {

// The model objects that have geometry, in model order.
class ExportedObjectCollection final
    : public SnapshotObject<ExportedObjectCollection, Tolvo::IExportedObjectCollection>
{
public:
    ExportedObjectCollection(std::shared_ptr<HostSession> session,
                             std::shared_ptr<const GeometrySnapshot> snapshot);

    HRESULT STDMETHODCALLTYPE get_Count(LONG *result) override;
    HRESULT STDMETHODCALLTYPE raw_Get(LONG index, Tolvo::IExportedObject **result) override;
};

} // namespace Host
