#pragma once

#include "ObjectPropertyViewBuilder.h"

#include <memory>

namespace PropertyBuilder {

// Chooses the builder for an object by its host type. Holds nothing: any instance serves.
class ObjectPropertyViewBuilderFactory final
{
public:
    // A new builder for the object; null for a null object or a type without one. A failure to
    // read the object's type is not caught.
    std::unique_ptr<ObjectPropertyViewBuilder> createBuilder(Tolvo::IModelObjectPtr object) const;
};

} // namespace PropertyBuilder
