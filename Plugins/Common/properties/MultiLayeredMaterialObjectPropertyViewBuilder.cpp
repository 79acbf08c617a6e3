/*
 * Reads layered objects for the property views. materialProperties walks the layers of the
 * object's layered-material facet and stores each layer's quantity rows plus its material's
 * density under the material's name. materialProperty looks up the layered material by id and
 * returns one name row. Both run inside readUntilFailure, so a host failure returns whatever was
 * gathered up to that point.
 */
#include "MultiLayeredMaterialObjectPropertyViewBuilder.h"

#include "HostReading.h"
#include "MaterialRows.h"
#include "QuantityRows.h"

#include <HostApplication.h>
#include <HostStrings.h>

namespace PropertyBuilder {
namespace {

void insertLayer(const Tolvo::ILayerPtr &layer, const Tolvo::IMaterialManagerPtr &materialManager,
                 MaterialPropertyMap &materials)
{
    PropertyRecordList rows;
    appendQuantityRows(layer->GetQuantities(), rows);
    const Tolvo::IMaterialPtr material = materialManager->GetMaterial(layer->GetMaterialId());
    rows.append(densityRow(material->GetDensity()));
    // The map entry is made only after every host read for the layer has succeeded, so a failure
    // never leaves a partly filled layer.
    materials.emplace(toQString(material->GetName().GetBSTR()), rows);
}

} // namespace

MaterialPropertyMap MultiLayeredMaterialObjectPropertyViewBuilder::materialProperties(
    Tolvo::IModelObjectPtr object) const
{
    MaterialPropertyMap materials;
    readUntilFailure([&] {
        const Tolvo::IObjectLayeredMaterialPtr facet(object);
        // An object without the facet, or one that has the facet but no layered material, gives an
        // empty map.
        if (!facet || !facet->HasLayeredMaterial())
            return;
        const Tolvo::IMaterialManagerPtr materialManager =
            hostApplication()->GetProject()->GetMaterialManager();
        const Tolvo::ILayerCollectionPtr layers = facet->GetLayers();
        // The loop counts down from GetCount()-1, so a count of 0 starts at -1 and visits nothing.
        for (LONG index = layers->GetCount() - 1; index >= 0; --index)
            insertLayer(layers->Get(index), materialManager, materials);
    });
    return materials;
}

boost::optional<PropertyRecord>
MultiLayeredMaterialObjectPropertyViewBuilder::materialProperty(Tolvo::IModelObjectPtr object) const
{
    boost::optional<PropertyRecord> row;
    readUntilFailure([&] {
        const Tolvo::IObjectLayeredMaterialPtr facet(object);
        if (!facet)
            return;
        const LONG layeredMaterialId = facet->GetLayeredMaterialId();
        const Tolvo::ILayeredMaterialPtr layeredMaterial =
            hostApplication()->GetProject()->GetLayeredMaterialManager()->GetLayeredMaterial(
                layeredMaterialId);
        // If any read throws before this line, row stays empty.
        row = materialRow(toQString(layeredMaterial->GetName().GetBSTR()));
    });
    return row;
}

} // namespace PropertyBuilder
