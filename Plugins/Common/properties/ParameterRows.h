#pragma once

#include "PropertyRecord.h"

#include <Tolvo.h>

namespace PropertyBuilder {

// The object's name row; a default record when the name cannot be read.
PropertyRecord nameProperty(Tolvo::IModelObjectPtr object);

// The object's mark row; every object has one, with an empty text when it carries no mark or
// the mark cannot be read.
PropertyRecord markProperty(Tolvo::IModelObjectPtr object);

} // namespace PropertyBuilder
