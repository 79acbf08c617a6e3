#include "Project.h"

#include "Model.h"
#include "PropertyManager.h"

namespace Host {

Project::Project(std::shared_ptr<HostSession> session, std::shared_ptr<BuildingModel> model)
    : ModelBoundObject(std::move(session), std::move(model))
{}

HRESULT Project::get_Model(Tolvo::IModel **result)
{
    return getObject<Tolvo::IProject>("IProject::GetModel", result, [this] {
        return Model::create(sharedSession(), model())->newReferenceAs<Tolvo::IModel>();
    });
}

HRESULT Project::get_PropertyManager(Tolvo::IPropertyManager **result)
{
    return getObject<Tolvo::IProject>("IProject::GetPropertyManager", result, [this] {
        return PropertyManager::create(sharedSession(), model())
            ->newReferenceAs<Tolvo::IPropertyManager>();
    });
}

HRESULT Project::get_MaterialManager(Tolvo::IMaterialManager **result)
{
    if (result)
        *result = nullptr;
    return notImplemented("IProject::GetMaterialManager");
}

HRESULT Project::get_LayeredMaterialManager(Tolvo::ILayeredMaterialManager **result)
{
    if (result)
        *result = nullptr;
    return notImplemented("IProject::GetLayeredMaterialManager");
}

HRESULT
Project::get_ReinforcementUnitStyleManager(Tolvo::IReinforcementUnitStyleManager **result)
{
    if (result)
        *result = nullptr;
    return notImplemented("IProject::GetReinforcementUnitStyleManager");
}

HRESULT Project::get_GeometryExporter(Tolvo::IGeometryExporter **result)
{
    if (result)
        *result = nullptr;
    return notImplemented("IProject::GetGeometryExporter");
}

HRESULT Project::get_FilePath(BSTR *result)
{
    return getText<Tolvo::IProject>("IProject::GetFilePath", result, [this] {
        return model()->read([](const ModelData &data) { return data.projectFilePath; });
    });
}

} // namespace Host
