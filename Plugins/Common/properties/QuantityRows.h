#pragma once

#include "PropertyRecord.h"

#include <Tolvo.h>

namespace PropertyBuilder {

// Appends a row for every quantity of the table that the container holds with a value, in
// table order. Throws on a failed host call, keeping the rows appended before it.
void appendQuantityRows(const Tolvo::IQuantityContainerPtr &container, PropertyRecordList &rows);

} // namespace PropertyBuilder
