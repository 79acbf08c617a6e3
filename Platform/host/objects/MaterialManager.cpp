/*
 * Resolves a material id against the bound model and returns a new Material holding a copy of its
 * data, or null for an unknown id.
 */
#include "MaterialManager.h"

#include "Material.h"

namespace Host {

MaterialManager::MaterialManager(std::shared_ptr<HostSession> session,
                                 std::shared_ptr<BuildingModel> model)
    : ModelBoundObject(std::move(session), std::move(model))
{}

HRESULT MaterialManager::raw_GetMaterial(LONG materialId, Tolvo::IMaterial **result)
{
    return getObject<Tolvo::IMaterialManager>(
        "IMaterialManager::GetMaterial", result, [&]() -> Tolvo::IMaterial * {
            // The whole record is copied inside read, so the Material built from it stays valid
            // when the model changes.
            const std::optional<Host::MaterialData> material =
                model()->read([materialId](const ModelData &data) {
                    const auto found = data.materials.find(materialId);
                    return found == data.materials.end()
                               ? std::nullopt
                               : std::optional<Host::MaterialData>(found->second);
                });
            if (!material)
                return nullptr;
            return Material::create(sharedSession(), *material)->newReferenceAs<Tolvo::IMaterial>();
        });
}

} // namespace Host
