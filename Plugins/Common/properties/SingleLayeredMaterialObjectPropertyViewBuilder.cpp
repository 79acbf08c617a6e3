/*
 * Gives the material rows of objects made of one material. It takes the material id from the
 * object's material facet and looks that id up in the current project's material manager. The
 * material then becomes either a density row filed under the material's name or a single row with
 * that name. Objects without the facet or without a material give no rows.
 */
#include "SingleLayeredMaterialObjectPropertyViewBuilder.h"

#include "HostReading.h"
#include "MaterialRows.h"

#include <HostApplication.h>
#include <HostStrings.h>

namespace PropertyBuilder {
namespace {

// The object's material; null when the object has none.
Tolvo::IMaterialPtr assignedMaterial(const Tolvo::IModelObjectPtr &object)
{
    const Tolvo::IObjectMaterialPtr facet(object);
    // A missing facet and a facet without a material both give null, so callers only test the
    // pointer.
    if (!facet || !facet->HasMaterial())
        return nullptr;
    const LONG materialId = facet->GetMaterialId();
    // The project and its material manager are fetched again on every call; nothing is cached
    // between calls.
    return hostApplication()->GetProject()->GetMaterialManager()->GetMaterial(materialId);
}

} // namespace

MaterialPropertyMap SingleLayeredMaterialObjectPropertyViewBuilder::materialProperties(
    Tolvo::IModelObjectPtr object) const
{
    MaterialPropertyMap materials;
    readUntilFailure([&] {
        const Tolvo::IMaterialPtr material = assignedMaterial(object);
        if (!material)
            return;
        const PropertyRecordList rows{densityRow(material->GetDensity())};
        materials.emplace(toQString(material->GetName().GetBSTR()), rows);
    });
    return materials;
}

boost::optional<PropertyRecord> SingleLayeredMaterialObjectPropertyViewBuilder::materialProperty(
    Tolvo::IModelObjectPtr object) const
{
    boost::optional<PropertyRecord> row;
    readUntilFailure([&] {
        const Tolvo::IMaterialPtr material = assignedMaterial(object);
        if (material)
            row = materialRow(toQString(material->GetName().GetBSTR()));
    });
    return row;
}

} // namespace PropertyBuilder
