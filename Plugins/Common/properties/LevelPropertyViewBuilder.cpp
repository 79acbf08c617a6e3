/*
 * Builds the rows for level objects. objectParameters queries the level facet and appends a name
 * row and an elevation row in metres. Every other operation returns nothing, so a level also shows
 * no material row.
 */
#include "LevelPropertyViewBuilder.h"

#include "HostReading.h"
#include "PropertyTexts.h"

#include <HostStrings.h>
#include <PluginFunctors.h>
#include <PluginLog.h>

namespace PropertyBuilder {

PropertyRecordList LevelPropertyViewBuilder::objectParameters(Tolvo::IModelObjectPtr object) const
{
    PropertyRecordList rows;
    const auto level = queryFacet<Tolvo::ILevelPtr>(object);
    // An object without the level facet is logged and gives no rows.
    if (!level) {
        qCCritical(pluginVorinLog, "QueryInterface(ILevel*) failed");
        return rows;
    }
    // If reading the elevation fails, the name row that was already appended is still returned.
    readUntilFailure([&] {
        rows.append({Texts::nameId, translate("level", "name"),
                     toQString(level->GetLevelName().GetBSTR()), QString()});
        rows.append({Texts::elevationId, translate("level", "elevation"),
                     QVariant(level->GetElevation()), Texts::meterUnit});
    });
    return rows;
}

PropertyRecordList LevelPropertyViewBuilder::calculatedCharacteristics(Tolvo::IModelObjectPtr) const
{
    return {};
}

PropertyRecordList LevelPropertyViewBuilder::levelProperties(Tolvo::IModelObjectPtr) const
{
    return {};
}

MaterialPropertyMap LevelPropertyViewBuilder::materialProperties(Tolvo::IModelObjectPtr) const
{
    return {};
}

boost::optional<PropertyRecord>
LevelPropertyViewBuilder::materialProperty(Tolvo::IModelObjectPtr) const
{
    return boost::none;
}

} // namespace PropertyBuilder
