/*
 * Answers a grid's colour from a copy taken at creation, so later changes to the source colour are
 * not seen.
 */
#include "GridMaterial.h"

namespace Host {

GridMaterial::GridMaterial(std::shared_ptr<HostSession> session, const GridColor &color)
    : HostObject(std::move(session))
    , m_color(color)
{}

HRESULT GridMaterial::get_Color(Tolvo::Color *result)
{
    return getValue<Tolvo::IGridMaterial>("IGridMaterial::GetColor", result, [this] {
        return Tolvo::Color{m_color.red, m_color.green, m_color.blue, m_color.alpha};
    });
}

} // namespace Host
