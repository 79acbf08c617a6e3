/*
 * Declares a material object that keeps its own copy of the material data, which the name and
 * density getters read.
 */
#pragma once

#include "com/HostObject.h"
#include "model/ModelData.h"

#include <Tolvo.h>

namespace Host {

// One material of the project.
class Material final : public HostObject<Material, Tolvo::IMaterial>
{
public:
    Material(std::shared_ptr<HostSession> session, MaterialData material);

    HRESULT STDMETHODCALLTYPE get_Name(BSTR *result) override;
    HRESULT STDMETHODCALLTYPE get_Density(double *result) override;

private:
    const MaterialData m_material;
};

} // namespace Host
