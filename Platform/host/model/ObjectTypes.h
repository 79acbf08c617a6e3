#pragma once

#include <QString>
#include <QUuid>

#include <optional>

namespace Host {

// Type ids of the host's object kinds that the sample model and the tests use by name.
namespace ObjectTypes {
extern const QUuid level;
extern const QUuid wall;
extern const QUuid slab;
extern const QUuid column;
extern const QUuid beam;
extern const QUuid roof;
extern const QUuid door;
extern const QUuid window;
extern const QUuid stair;
extern const QUuid room;
} // namespace ObjectTypes

// The type id for a kind name of a model file ("wall", "room"...) or for a type id written as
// text; none for anything else.
std::optional<QUuid> objectTypeFromText(const QString &text);

// The kind name of a type id, or its braced text when the kind has no name.
QString objectTypeName(const QUuid &type);

} // namespace Host
