#pragma once

#include <QString>
#include <QUuid>

#include <optional>

namespace Host {

// The host's quantity id for a quantity name of a model file ("Volume", "NominalThickness",
// "ReinforcementMass"...), or none for an unknown name.
std::optional<QUuid> quantityIdByName(const QString &name);

// The name of a quantity id, or its braced text when the id has no name.
QString quantityName(const QUuid &id);

} // namespace Host
