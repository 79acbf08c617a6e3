#pragma once

#include "SnapshotObject.h"

#include <Tolvo.h>

namespace Host {

// Every grid of the model, in model order.
class GridItemCollection final
    : public SnapshotObject<GridItemCollection, Tolvo::IGridItemCollection>
{
public:
    GridItemCollection(std::shared_ptr<HostSession> session,
                       std::shared_ptr<const GeometrySnapshot> snapshot);

    HRESULT STDMETHODCALLTYPE get_Count(LONG *result) override;
    HRESULT STDMETHODCALLTYPE raw_Get(LONG index, Tolvo::IGridItem **result) override;
};

} // namespace Host
