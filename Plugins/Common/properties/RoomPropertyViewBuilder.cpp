/*
 * Builds the property rows of room objects: through the object's room facet it reads the room
 * number and the room name, each as a row with an empty last field. Rooms give no material rows
 * and no material property.
 */
#include "RoomPropertyViewBuilder.h"

#include "HostReading.h"
#include "PropertyTexts.h"

#include <HostStrings.h>
#include <PluginFunctors.h>
#include <PluginLog.h>

namespace PropertyBuilder {

PropertyRecordList RoomPropertyViewBuilder::objectParameters(Tolvo::IModelObjectPtr object) const
{
    PropertyRecordList rows;
    const auto room = queryFacet<Tolvo::IRoomPtr>(object);
    // Without the room facet it logs and returns the empty list.
    if (!room) {
        qCCritical(pluginVorinLog, "QueryInterface(IRoom) failed");
        return rows;
    }
    // Whatever the lambda appended to `rows` before it stops stays in the returned list.
    readUntilFailure([&] {
        rows.append({Texts::roomNumberId, translate("property", "name"),
                     toQString(room->GetRoomNumber().GetBSTR()), QString()});
        rows.append({Texts::roomNameId, translate("property", "roomName"),
                     toQString(room->GetRoomName().GetBSTR()), QString()});
    });
    return rows;
}

MaterialPropertyMap RoomPropertyViewBuilder::materialProperties(Tolvo::IModelObjectPtr) const
{
    return {};
}

boost::optional<PropertyRecord>
RoomPropertyViewBuilder::materialProperty(Tolvo::IModelObjectPtr) const
{
    return boost::none;
}

} // namespace PropertyBuilder
