/*
 * Gives a Property for one object only when that object carries the property. It carries it either
 * by holding a value for it or because the property's definition is assigned to the object's type.
 * The object lookup and the check happen within one read of the model.
 */
#include "PropertyContainer.h"

#include "Property.h"

#include "com/Conversions.h"

namespace Host {
namespace {

bool carries(const ModelData &data, const ObjectData *object, const QUuid &propertyId)
{
    // An object missing from the model carries nothing.
    if (!object)
        return false;
    // A value already stored on the object counts even if the definition is not registered or not
    // assigned to the object's type.
    if (object->properties.count(propertyId) != 0)
        return true;
    const auto definition = data.propertyDefinitions.find(propertyId);
    return definition != data.propertyDefinitions.end() &&
           definition->second.objectTypes.count(object->type) != 0;
}

} // namespace

PropertyContainer::PropertyContainer(std::shared_ptr<HostSession> session,
                                     std::shared_ptr<BuildingModel> model, ObjectId objectId)
    : ModelBoundObject(std::move(session), std::move(model), objectId)
    , m_objectId(objectId)
{}

HRESULT PropertyContainer::raw_GetProperty(GUID propertyId, Tolvo::IProperty **result)
{
    return getObject<Tolvo::IPropertyContainer>(
        "IPropertyContainer::GetProperty", result, [&]() -> Tolvo::IProperty * {
            const QUuid id = toUuid(propertyId);
            const bool carried = model()->readWithObject(
                m_objectId, [&](const ModelData &data, const ObjectData *object) {
                    return carries(data, object, id);
                });
            // A property the object does not carry gives a null result, not an error.
            if (!carried)
                return nullptr;
            return Property::create(sharedSession(), model(), m_objectId, id)
                ->newReferenceAs<Tolvo::IProperty>();
        });
}

} // namespace Host
