/*
 * Builds the rows every object kind shares: the identity rows, quantity rows, reinforcement rows
 * and the level-and-mark rows. Host reads that can fail run inside readUntilFailure, and each
 * lambda appends straight into the list the method returns.
 */
#include "ObjectPropertyViewBuilder.h"

#include "HostReading.h"
#include "LevelNameCache.h"
#include "ParameterRows.h"
#include "PropertyTexts.h"
#include "QuantityRows.h"
#include "ReinforcementRows.h"

namespace PropertyBuilder {

PropertyRecordList ObjectPropertyViewBuilder::objectParameters(Tolvo::IModelObjectPtr object) const
{
    // The name row is appended even when nameProperty fell back to a default record, so the list
    // always starts with two rows.
    PropertyRecordList rows{nameProperty(object), markProperty(object)};
    if (const boost::optional<PropertyRecord> material = materialProperty(object))
        rows.append(*material);
    return rows;
}

PropertyRecordList
ObjectPropertyViewBuilder::calculatedCharacteristics(Tolvo::IModelObjectPtr object) const
{
    PropertyRecordList rows;
    readUntilFailure([&] { appendQuantityRows(object->GetQuantities(), rows); });
    return rows;
}

PropertyRecordList
ObjectPropertyViewBuilder::reinforcementProperties(Tolvo::IModelObjectPtr object) const
{
    PropertyRecordList rows;
    readUntilFailure([&] { appendReinforcementRows(object, rows); });
    return rows;
}

PropertyRecordList ObjectPropertyViewBuilder::levelProperties(Tolvo::IModelObjectPtr object) const
{
    PropertyRecordList rows;
    readUntilFailure([&] {
        const Tolvo::ILevelObjectPtr placed(object);
        if (!placed)
            return;
        if (const boost::optional<QString> levelName = objectLevelName(placed->GetLevelId()))
            rows.append({Texts::levelId, Texts::levelCaption, *levelName, QString()});
    });
    // This call sits outside readUntilFailure, so the mark row closes the list even when reading
    // the level failed; markProperty catches its own failures.
    rows.append(markProperty(object));
    return rows;
}

} // namespace PropertyBuilder
