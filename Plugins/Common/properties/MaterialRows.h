#pragma once

#include "PropertyRecord.h"

namespace PropertyBuilder {

// The "Material" row with a material's or layered material's name.
PropertyRecord materialRow(const QString &materialName);

// The density row of a material, in kilograms per cubic metre.
PropertyRecord densityRow(double density);

} // namespace PropertyBuilder
