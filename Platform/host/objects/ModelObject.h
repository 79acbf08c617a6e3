#pragma once

#include "ModelBoundObject.h"

#include <Tolvo.h>

namespace Host {

// One object of the building model with the facets its kind has (mark, level, room,
// material, layers, reinforcement). Reads the model on every call, so changes are seen.
class ModelObject final
    : public ModelBoundObject<ModelObject, Tolvo::IModelObject, Tolvo::IObjectMark,
                              Tolvo::ILevelObject, Tolvo::ILevel, Tolvo::IRoom,
                              Tolvo::IObjectMaterial, Tolvo::IObjectLayeredMaterial,
                              Tolvo::IObjectReinforcement>
{
public:
    ModelObject(std::shared_ptr<HostSession> session, std::shared_ptr<BuildingModel> model,
                ObjectId id);

    bool providesInterface(REFIID iid) const;

    // IModelObject
    HRESULT STDMETHODCALLTYPE get_ObjectType(GUID *result) override;
    HRESULT STDMETHODCALLTYPE get_Id(TolvoObjectId *result) override;
    HRESULT STDMETHODCALLTYPE get_Name(BSTR *result) override;
    HRESULT STDMETHODCALLTYPE get_Properties(Tolvo::IPropertyContainer **result) override;
    HRESULT STDMETHODCALLTYPE get_Quantities(Tolvo::IQuantityContainer **result) override;
    HRESULT STDMETHODCALLTYPE get_IdString(BSTR *result) override;
    // IObjectMark
    HRESULT STDMETHODCALLTYPE get_Mark(BSTR *result) override;
    // ILevelObject
    HRESULT STDMETHODCALLTYPE get_LevelId(TolvoObjectId *result) override;
    // ILevel
    HRESULT STDMETHODCALLTYPE get_LevelName(BSTR *result) override;
    HRESULT STDMETHODCALLTYPE get_Elevation(double *result) override;
    // IRoom
    HRESULT STDMETHODCALLTYPE get_RoomNumber(BSTR *result) override;
    HRESULT STDMETHODCALLTYPE get_RoomName(BSTR *result) override;
    // IObjectMaterial
    HRESULT STDMETHODCALLTYPE raw_HasMaterial(VARIANT_BOOL *result) override;
    HRESULT STDMETHODCALLTYPE get_MaterialId(LONG *result) override;
    // IObjectLayeredMaterial
    HRESULT STDMETHODCALLTYPE raw_HasLayeredMaterial(VARIANT_BOOL *result) override;
    HRESULT STDMETHODCALLTYPE get_Layers(Tolvo::ILayerCollection **result) override;
    HRESULT STDMETHODCALLTYPE get_LayeredMaterialId(LONG *result) override;
    // IObjectReinforcement
    HRESULT STDMETHODCALLTYPE
    get_ReinforcementUnitUsages(Tolvo::IReinforcementUnitUsageCollection **result) override;
    HRESULT STDMETHODCALLTYPE get_RebarUsages(Tolvo::IRebarUsageCollection **result) override;

private:
    // Reads a field of the object; the object is always there, as objects are never removed.
    template<class Field>
    auto field(Field &&read) const
    {
        return model()->readObject(m_id, [&](const ObjectData *object) { return read(*object); });
    }

    const ObjectId m_id;
    std::vector<IID> m_facets; // the facet interfaces of this object's kind
};

} // namespace Host
