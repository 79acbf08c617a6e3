/*
 * Serves one building-model object through a set of interfaces chosen from what the object holds.
 * The constructor computes that set once with facetsOf, and providesInterface answers from it. So
 * the interfaces on offer are fixed at creation, while every getter rereads the current object
 * through field or the model. Values the object lacks come back as neutral defaults (empty text,
 * 0, 0.0). Containers for properties, quantities, layers and reinforcement are created anew on
 * each call.
 */
#include "ModelObject.h"

#include "LayerCollection.h"
#include "PropertyContainer.h"
#include "QuantityContainer.h"
#include "ReinforcementUsageCollection.h"

#include "com/Conversions.h"
#include "model/ObjectTypes.h"

#include <algorithm>

namespace Host {
namespace {

// True for walls, slabs and roofs. These offer the layered-material facet even before any layers
// or layered material are assigned.
bool isLayeredKind(const QUuid &type)
{
    return type == ObjectTypes::wall || type == ObjectTypes::slab || type == ObjectTypes::roof;
}

// Chooses the extra interfaces from the object's data. The layered and plain material facets
// exclude each other. A wall with a mark and a level id gets IObjectMark, ILevelObject and
// IObjectLayeredMaterial. A level without a material id gets ILevel and no material facet.
std::vector<IID> facetsOf(const ObjectData &object)
{
    std::vector<IID> facets;
    if (object.mark)
        facets.push_back(__uuidof(Tolvo::IObjectMark));
    if (object.levelId)
        facets.push_back(__uuidof(Tolvo::ILevelObject));
    if (object.type == ObjectTypes::level)
        facets.push_back(__uuidof(Tolvo::ILevel));
    if (object.room)
        facets.push_back(__uuidof(Tolvo::IRoom));
    if (object.layeredMaterialId || !object.layers.empty() || isLayeredKind(object.type))
        facets.push_back(__uuidof(Tolvo::IObjectLayeredMaterial));
    else if (object.materialId || (object.type != ObjectTypes::level && !object.room))
        facets.push_back(__uuidof(Tolvo::IObjectMaterial));
    if (object.reinforcement)
        facets.push_back(__uuidof(Tolvo::IObjectReinforcement));
    return facets;
}

} // namespace

ModelObject::ModelObject(std::shared_ptr<HostSession> session, std::shared_ptr<BuildingModel> model,
                         ObjectId id)
    : ModelBoundObject(std::move(session), std::move(model), id)
    , m_id(id)
    , m_facets(field([](const ObjectData &object) { return facetsOf(object); }))
{}

// IModelObject is always offered. Any other interface is offered only when it is among the facets
// computed at construction.
bool ModelObject::providesInterface(REFIID iid) const
{
    return iid == __uuidof(Tolvo::IModelObject) ||
           std::find(m_facets.begin(), m_facets.end(), iid) != m_facets.end();
}

HRESULT ModelObject::get_ObjectType(GUID *result)
{
    return getValue<Tolvo::IModelObject>("IModelObject::GetObjectType", result, [this] {
        // The stored type is converted with toGuid. It is the same value that facetsOf compares
        // with ObjectTypes.
        return toGuid(field([](const ObjectData &object) { return object.type; }));
    });
}

HRESULT ModelObject::get_Id(TolvoObjectId *result)
{
    // The id is kept from construction, so this needs no model read.
    return getValue<Tolvo::IModelObject>("IModelObject::GetId", result, [this] { return m_id; });
}

HRESULT ModelObject::get_Name(BSTR *result)
{
    return getText<Tolvo::IModelObject>("IModelObject::GetName", result, [this] {
        return field([](const ObjectData &object) { return object.name; });
    });
}

HRESULT ModelObject::get_Properties(Tolvo::IPropertyContainer **result)
{
    return getObject<Tolvo::IModelObject>("IModelObject::GetProperties", result, [this] {
        // The property container receives the model and the id. The quantities below, by contrast,
        // are copied out of the object when the call is made.
        return PropertyContainer::create(sharedSession(), model(), m_id)
            ->newReferenceAs<Tolvo::IPropertyContainer>();
    });
}

HRESULT ModelObject::get_Quantities(Tolvo::IQuantityContainer **result)
{
    return getObject<Tolvo::IModelObject>("IModelObject::GetQuantities", result, [this] {
        return QuantityContainer::create(sharedSession(), m_id, field([](const ObjectData &object) {
                                             return object.quantities;
                                         }))
            ->newReferenceAs<Tolvo::IQuantityContainer>();
    });
}

HRESULT ModelObject::get_IdString(BSTR *result)
{
    return getText<Tolvo::IModelObject>("IModelObject::GetIdString", result, [this] {
        return field([](const ObjectData &object) { return object.identifier; });
    });
}

HRESULT ModelObject::get_Mark(BSTR *result)
{
    return getText<Tolvo::IObjectMark>("IObjectMark::GetMark", result, [this] {
        // An object without a mark answers empty text rather than an error.
        return field([](const ObjectData &object) { return object.mark.value_or(QString()); });
    });
}

HRESULT ModelObject::get_LevelId(TolvoObjectId *result)
{
    return getValue<Tolvo::ILevelObject>("ILevelObject::GetLevelId", result, [this] {
        // An object without a level id answers 0.
        return field([](const ObjectData &object) { return object.levelId.value_or(0); });
    });
}

HRESULT ModelObject::get_LevelName(BSTR *result)
{
    return getText<Tolvo::ILevel>("ILevel::GetLevelName", result, [this] {
        // A level's name is the object's own name, the same text get_Name returns.
        return field([](const ObjectData &object) { return object.name; });
    });
}

HRESULT ModelObject::get_Elevation(double *result)
{
    return getValue<Tolvo::ILevel>("ILevel::GetElevation", result, [this] {
        // A level without a stored elevation answers 0.0.
        return field([](const ObjectData &object) { return object.elevation.value_or(0.0); });
    });
}

HRESULT ModelObject::get_RoomNumber(BSTR *result)
{
    return getText<Tolvo::IRoom>("IRoom::GetRoomNumber", result, [this] {
        // Both room getters answer empty text when the object has no room data.
        return field(
            [](const ObjectData &object) { return object.room ? object.room->number : QString(); });
    });
}

HRESULT ModelObject::get_RoomName(BSTR *result)
{
    return getText<Tolvo::IRoom>("IRoom::GetRoomName", result, [this] {
        return field(
            [](const ObjectData &object) { return object.room ? object.room->name : QString(); });
    });
}

HRESULT ModelObject::raw_HasMaterial(VARIANT_BOOL *result)
{
    return getValue<Tolvo::IObjectMaterial>("IObjectMaterial::HasMaterial", result, [this] {
        // True exactly when the object stores its own material id.
        return field([](const ObjectData &object) { return object.materialId.has_value(); })
                   ? VARIANT_TRUE
                   : VARIANT_FALSE;
    });
}

HRESULT ModelObject::get_MaterialId(LONG *result)
{
    // Like a host that keeps a material id in every object, an object without a material
    // answers the model's default material (the first one), not an error: only HasMaterial
    // tells the two apart.
    return getValue<Tolvo::IObjectMaterial>("IObjectMaterial::GetMaterialId", result, [this] {
        // readWithObject is used because the fallback needs the model's material table as well as
        // the object.
        return model()->readWithObject(m_id, [](const ModelData &data, const ObjectData *object) {
            if (object->materialId)
                return *object->materialId;
            // With no materials at all the answer is 0; otherwise it is the key of the first entry
            // in data.materials.
            return data.materials.empty() ? 0 : data.materials.begin()->first;
        });
    });
}

HRESULT ModelObject::raw_HasLayeredMaterial(VARIANT_BOOL *result)
{
    return getValue<Tolvo::IObjectLayeredMaterial>(
        "IObjectLayeredMaterial::HasLayeredMaterial", result, [this] {
            // Tells an assigned layered material apart from a layered kind, such as a wall, that
            // merely offers the facet.
            return field([](const ObjectData &object) {
                return object.layeredMaterialId.has_value();
            })
                       ? VARIANT_TRUE
                       : VARIANT_FALSE;
        });
}

HRESULT ModelObject::get_Layers(Tolvo::ILayerCollection **result)
{
    return getObject<Tolvo::IObjectLayeredMaterial>(
        "IObjectLayeredMaterial::GetLayers", result, [this] {
            // The layers are copied out of the object now, so the collection does not change if
            // the object's layers do.
            return LayerCollection::create(
                       sharedSession(), m_id,
                       field([](const ObjectData &object) { return object.layers; }))
                ->newReferenceAs<Tolvo::ILayerCollection>();
        });
}

HRESULT ModelObject::get_LayeredMaterialId(LONG *result)
{
    return getValue<Tolvo::IObjectLayeredMaterial>(
        "IObjectLayeredMaterial::GetLayeredMaterialId", result, [this] {
            const std::optional<std::int32_t> id =
                field([](const ObjectData &object) { return object.layeredMaterialId; });
            // Unlike get_MaterialId there is no fallback. An object without a layered material id
            // fails with E_UNEXPECTED, so HasLayeredMaterial tells whether this call can succeed.
            if (!id)
                throw HostError(E_UNEXPECTED,
                                QStringLiteral("No layered material is assigned to the object"));
            return *id;
        });
}

HRESULT
ModelObject::get_ReinforcementUnitUsages(Tolvo::IReinforcementUnitUsageCollection **result)
{
    using Collection = ReinforcementUsageCollection<Tolvo::IReinforcementUnitUsageCollection,
                                                    Tolvo::IReinforcementUnitUsage>;
    return getObject<Tolvo::IObjectReinforcement>(
        "IObjectReinforcement::GetReinforcementUnitUsages", result,
        [this]() -> Tolvo::IReinforcementUnitUsageCollection * {
            const std::vector<ReinforcementUsage> usages = field([](const ObjectData &object) {
                return object.reinforcement ? object.reinforcement->units
                                            : std::vector<ReinforcementUsage>();
            });
            // Missing reinforcement data and an empty unit list both end in null rather than an
            // empty collection.
            if (usages.empty())
                return nullptr;
            return Collection::create(sharedSession(), m_id, usages,
                                      "IReinforcementUnitUsageCollection",
                                      "IReinforcementUnitUsage")
                ->newReferenceAs<Tolvo::IReinforcementUnitUsageCollection>();
        });
}

HRESULT ModelObject::get_RebarUsages(Tolvo::IRebarUsageCollection **result)
{
    using Collection =
        ReinforcementUsageCollection<Tolvo::IRebarUsageCollection, Tolvo::IRebarUsage>;
    return getObject<Tolvo::IObjectReinforcement>(
        "IObjectReinforcement::GetRebarUsages", result, [this]() -> Tolvo::IRebarUsageCollection * {
            const std::vector<ReinforcementUsage> usages = field([](const ObjectData &object) {
                return object.reinforcement ? object.reinforcement->rebars
                                            : std::vector<ReinforcementUsage>();
            });
            // Works like the unit usages, but reads the rebar list. No rebars means a null result.
            if (usages.empty())
                return nullptr;
            return Collection::create(sharedSession(), m_id, usages, "IRebarUsageCollection",
                                      "IRebarUsage")
                ->newReferenceAs<Tolvo::IRebarUsageCollection>();
        });
}

} // namespace Host
