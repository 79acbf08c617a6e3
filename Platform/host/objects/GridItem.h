#pragma once

#include "SnapshotObject.h"

#include <Tolvo.h>

namespace Host {

// One grid of the model with its material.
class GridItem final : public SnapshotObject<GridItem, Tolvo::IGridItem>
{
public:
    GridItem(std::shared_ptr<HostSession> session, std::shared_ptr<const GeometrySnapshot> snapshot,
             const Grid &grid);

    HRESULT STDMETHODCALLTYPE get_Grid(Tolvo::IGrid **result) override;
    HRESULT STDMETHODCALLTYPE get_Material(Tolvo::IGridMaterial **result) override;

private:
    const Grid &m_grid; // inside the snapshot
};

} // namespace Host
