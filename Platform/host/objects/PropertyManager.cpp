/*
 * Registers user property definitions in the model, answers whether an id is registered, and
 * assigns a registered property to object types. PropertyContainer then uses those types to decide
 * which objects carry it. Unlike property values, these writes need no open operation and are not
 * recorded for undo.
 */
#include "PropertyManager.h"

#include "com/Conversions.h"

namespace Host {

PropertyManager::PropertyManager(std::shared_ptr<HostSession> session,
                                 std::shared_ptr<BuildingModel> model)
    : ModelBoundObject(std::move(session), std::move(model))
{}

HRESULT PropertyManager::raw_RegisterProperty(GUID propertyId, BSTR name,
                                              Tolvo::PropertyValueType valueType)
{
    return call<Tolvo::IPropertyManager>("IPropertyManager::RegisterProperty", [&] {
        // A new definition starts with no object types, and its value type is stored as an
        // integer.
        PropertyDefinition definition{
            toUuid(propertyId), fromBstr(name), static_cast<std::int32_t>(valueType), {}};
        const bool added = model()->write([&](ModelData &data) {
            // emplace leaves an existing definition unchanged and reports false. Registering an id
            // twice therefore fails with E_INVALIDARG and keeps the first name and value type.
            return data.propertyDefinitions.emplace(definition.id, definition).second;
        });
        if (!added)
            throw HostError(E_INVALIDARG,
                            QStringLiteral("The property %1 is already registered")
                                .arg(definition.id.toString(QUuid::WithBraces).toUpper()));
        return S_OK;
    });
}

HRESULT PropertyManager::raw_IsRegistered(GUID propertyId, VARIANT_BOOL *result)
{
    return getValue<Tolvo::IPropertyManager>("IPropertyManager::IsRegistered", result, [&] {
        const QUuid id = toUuid(propertyId);
        return model()->read(
                   [&](const ModelData &data) { return data.propertyDefinitions.count(id) != 0; })
                   ? VARIANT_TRUE
                   : VARIANT_FALSE;
    });
}

HRESULT PropertyManager::raw_AssignToObjectType(GUID propertyId, GUID objectType)
{
    return call<Tolvo::IPropertyManager>("IPropertyManager::AssignToObjectType", [&] {
        const QUuid id = toUuid(propertyId);
        const bool assigned = model()->write([&](ModelData &data) {
            const auto found = data.propertyDefinitions.find(id);
            if (found == data.propertyDefinitions.end())
                return false;
            // The object type id is stored as given and is not checked against anything.
            found->second.objectTypes.insert(toUuid(objectType));
            return true;
        });
        // Assigning a type to an unregistered property is refused. The message shows the id in
        // braces and upper case.
        if (!assigned)
            throw HostError(E_INVALIDARG, QStringLiteral("The property %1 is not registered")
                                              .arg(id.toString(QUuid::WithBraces).toUpper()));
        return S_OK;
    });
}

} // namespace Host
