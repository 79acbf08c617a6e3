#pragma once

#include "PropertyRecord.h"

#include <Tolvo.h>

namespace PropertyBuilder {

// Appends the rows of the reinforcement units placed in the object (mass, count), then those
// of its rebars (mass, length), usage by usage. A project without a style manager or a usage
// with an unknown style is logged and ends the rows there; a failed host call throws, keeping
// the rows appended before it.
void appendReinforcementRows(const Tolvo::IModelObjectPtr &object, PropertyRecordList &rows);

} // namespace PropertyBuilder
