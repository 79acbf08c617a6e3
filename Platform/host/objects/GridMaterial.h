#pragma once

#include "com/HostObject.h"
#include "model/ModelData.h"

#include <Tolvo.h>

namespace Host {

// The display material of a grid: its colour.
class GridMaterial final : public HostObject<GridMaterial, Tolvo::IGridMaterial>
{
public:
    GridMaterial(std::shared_ptr<HostSession> session, const GridColor &color);

    HRESULT STDMETHODCALLTYPE get_Color(Tolvo::Color *result) override;

private:
    const GridColor m_color;
};

} // namespace Host
