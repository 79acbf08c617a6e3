/*
 * Answers the name and density of one material from a copy taken at creation, so the values do not
 * follow later changes to the model.
 */
#include "Material.h"

namespace Host {

Material::Material(std::shared_ptr<HostSession> session, MaterialData material)
    : HostObject(std::move(session))
    , m_material(std::move(material))
{}

HRESULT Material::get_Name(BSTR *result)
{
    return getText<Tolvo::IMaterial>("IMaterial::GetName", result,
                                     [this] { return m_material.name; });
}

HRESULT Material::get_Density(double *result)
{
    return getValue<Tolvo::IMaterial>("IMaterial::GetDensity", result,
                                      [this] { return m_material.density; });
}

} // namespace Host
