/*
 * Declares the project object through which a plug-in reaches the model, the property, material,
 * layered material and reinforcement style managers, the geometry exporter and the project's file
 * path.
 */
#pragma once

#include "ModelBoundObject.h"

#include <Tolvo.h>

namespace Host {

// The open project: its model and the managers of what the model refers to.
class Project final : public ModelBoundObject<Project, Tolvo::IProject>
{
public:
    Project(std::shared_ptr<HostSession> session, std::shared_ptr<BuildingModel> model);

    HRESULT STDMETHODCALLTYPE get_Model(Tolvo::IModel **result) override;
    HRESULT STDMETHODCALLTYPE get_PropertyManager(Tolvo::IPropertyManager **result) override;
    HRESULT STDMETHODCALLTYPE get_MaterialManager(Tolvo::IMaterialManager **result) override;
    HRESULT STDMETHODCALLTYPE
    get_LayeredMaterialManager(Tolvo::ILayeredMaterialManager **result) override;
    // Can give a null manager when the model has no reinforcement style data.
    HRESULT STDMETHODCALLTYPE
    get_ReinforcementUnitStyleManager(Tolvo::IReinforcementUnitStyleManager **result) override;
    HRESULT STDMETHODCALLTYPE get_GeometryExporter(Tolvo::IGeometryExporter **result) override;
    HRESULT STDMETHODCALLTYPE get_FilePath(BSTR *result) override;
};

} // namespace Host
