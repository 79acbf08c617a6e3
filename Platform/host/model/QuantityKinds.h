#pragma once

#include <QString>
#include <QUuid>

#include <optional>

namespace Host {

enum class QuantityKind { Length, Area, Volume, Mass, Count };

// The host's quantity id for a quantity name of a model file ("Volume", "NominalThickness",
// "ReinforcementMass"...), or none for an unknown name.
std::optional<QUuid> quantityIdByName(const QString &name);

// What a known quantity measures; none for a quantity id the host does not name.
std::optional<QuantityKind> quantityKind(const QUuid &id);

} // namespace Host
