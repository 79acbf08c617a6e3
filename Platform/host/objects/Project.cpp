/*
 * Hands out the project's model, its managers, a geometry exporter and the file path. Every getter
 * builds a new object on each call, bound to the same session and the shared model. The file path
 * too is read from the model each time. Two calls therefore return two distinct objects that see
 * the same model data.
 */
#include "Project.h"

#include "GeometryExporter.h"
#include "LayeredMaterialManager.h"
#include "MaterialManager.h"
#include "Model.h"
#include "PropertyManager.h"
#include "ReinforcementStyleManager.h"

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
    return getObject<Tolvo::IProject>("IProject::GetMaterialManager", result, [this] {
        return MaterialManager::create(sharedSession(), model())
            ->newReferenceAs<Tolvo::IMaterialManager>();
    });
}

HRESULT Project::get_LayeredMaterialManager(Tolvo::ILayeredMaterialManager **result)
{
    return getObject<Tolvo::IProject>("IProject::GetLayeredMaterialManager", result, [this] {
        return LayeredMaterialManager::create(sharedSession(), model())
            ->newReferenceAs<Tolvo::ILayeredMaterialManager>();
    });
}

HRESULT
Project::get_ReinforcementUnitStyleManager(Tolvo::IReinforcementUnitStyleManager **result)
{
    // The result can be null, so callers must test it before use.
    return getObject<Tolvo::IProject>(
        "IProject::GetReinforcementUnitStyleManager", result,
        [this]() -> Tolvo::IReinforcementUnitStyleManager * {
            const bool hasStyles = model()->read(
                [](const ModelData &data) { return data.reinforcementStyles.has_value(); });
            // A model without reinforcement style data gives a null manager instead of an error.
            // ReinforcementStyleManager itself also treats that data as optional.
            if (!hasStyles)
                return nullptr;
            return ReinforcementStyleManager::create(sharedSession(), model())
                ->newReferenceAs<Tolvo::IReinforcementUnitStyleManager>();
        });
}

HRESULT Project::get_GeometryExporter(Tolvo::IGeometryExporter **result)
{
    return getObject<Tolvo::IProject>("IProject::GetGeometryExporter", result, [this] {
        // The exporter is given what takeGeometrySnapshot returns under one read, not the model
        // itself.
        return GeometryExporter::create(sharedSession(), model()->read(takeGeometrySnapshot))
            ->newReferenceAs<Tolvo::IGeometryExporter>();
    });
}

HRESULT Project::get_FilePath(BSTR *result)
{
    return getText<Tolvo::IProject>("IProject::GetFilePath", result, [this] {
        return model()->read([](const ModelData &data) { return data.projectFilePath; });
    });
}

} // namespace Host
