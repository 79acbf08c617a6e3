/*
 * Looks up a layered material by id in the bound model and returns it as a new named item that
 * carries only its name.
 */
#include "LayeredMaterialManager.h"

#include "NamedItem.h"

namespace Host {

LayeredMaterialManager::LayeredMaterialManager(std::shared_ptr<HostSession> session,
                                               std::shared_ptr<BuildingModel> model)
    : ModelBoundObject(std::move(session), std::move(model))
{}

HRESULT LayeredMaterialManager::raw_GetLayeredMaterial(LONG layeredMaterialId,
                                                       Tolvo::ILayeredMaterial **result)
{
    return getObject<Tolvo::ILayeredMaterialManager>(
        "ILayeredMaterialManager::GetLayeredMaterial", result, [&]() -> Tolvo::ILayeredMaterial * {
            // Only the name is copied out inside read, so nothing refers to the model data after
            // the read returns.
            const std::optional<QString> name = model()->read([&](const ModelData &data) {
                const auto found = data.layeredMaterials.find(layeredMaterialId);
                return found == data.layeredMaterials.end()
                           ? std::nullopt
                           : std::optional<QString>(found->second.name);
            });
            // An unknown id is not an error here: null is handed to getObject in place of an
            // object.
            if (!name)
                return nullptr;
            return NamedItem<Tolvo::ILayeredMaterial>::create(sharedSession(), *name,
                                                              "ILayeredMaterial::GetName")
                ->newReferenceAs<Tolvo::ILayeredMaterial>();
        });
}

} // namespace Host
