#pragma once

#include "PropertyRecord.h"

#include <QHash>
#include <QString>

#include <cstddef>
#include <unordered_map>

namespace PropertyBuilder {

struct QStringHash
{
    std::size_t operator()(const QString &text) const noexcept { return qHash(text); }
};

// The rows of each material of an object, by material name. Inserting a name already present
// keeps the rows that are there.
using MaterialPropertyMap = std::unordered_map<QString, PropertyRecordList, QStringHash>;

} // namespace PropertyBuilder
