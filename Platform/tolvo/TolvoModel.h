// The project, its building model, model objects, user properties and operations.
#pragma once

#include "TolvoDeclarations.h"
#include "TolvoGeometry.h"
#include "TolvoMaterials.h"
#include "TolvoQuantities.h"
#include "TolvoReinforcement.h"

namespace Tolvo {

// The open project: its building model and the managers of what the model refers to.
struct IProject : IDispatch
{
    // The building model.
    virtual HRESULT STDMETHODCALLTYPE get_Model(IModel **result) = 0;
    IModelPtr GetModel();

    // Registry of the project's user property definitions.
    virtual HRESULT STDMETHODCALLTYPE get_PropertyManager(IPropertyManager **result) = 0;
    IPropertyManagerPtr GetPropertyManager();

    // The project's materials.
    virtual HRESULT STDMETHODCALLTYPE get_MaterialManager(IMaterialManager **result) = 0;
    IMaterialManagerPtr GetMaterialManager();

    // The project's layered materials.
    virtual HRESULT STDMETHODCALLTYPE
    get_LayeredMaterialManager(ILayeredMaterialManager **result) = 0;
    ILayeredMaterialManagerPtr GetLayeredMaterialManager();

    // The project's reinforcement styles; null when the project defines none.
    virtual HRESULT STDMETHODCALLTYPE
    get_ReinforcementUnitStyleManager(IReinforcementUnitStyleManager **result) = 0;
    IReinforcementUnitStyleManagerPtr GetReinforcementUnitStyleManager();

    // An exporter of the model's geometry as it is at the time of the call.
    virtual HRESULT STDMETHODCALLTYPE get_GeometryExporter(IGeometryExporter **result) = 0;
    IGeometryExporterPtr GetGeometryExporter();

    // Full path of the project file; empty for a project never saved. The caller owns the string.
    virtual HRESULT STDMETHODCALLTYPE get_FilePath(BSTR *result) = 0;
    _bstr_t GetFilePath();
};

// The building model of a project.
struct IModel : IDispatch
{
    // All objects of the model, in model order.
    virtual HRESULT STDMETHODCALLTYPE get_Objects(IModelObjectCollection **result) = 0;
    IModelObjectCollectionPtr GetObjects();

    // A new operation: the model is changed between its Start and its Apply.
    virtual HRESULT STDMETHODCALLTYPE raw_CreateOperation(IOperation **result) = 0;
    IOperationPtr CreateOperation();
};

// The objects of a model.
struct IModelObjectCollection : IDispatch
{
    // Number of objects.
    virtual HRESULT STDMETHODCALLTYPE get_Count(LONG *result) = 0;
    LONG GetCount();

    // The object at index, from 0 to Count - 1; DISP_E_BADINDEX outside.
    virtual HRESULT STDMETHODCALLTYPE raw_GetByIndex(LONG index, IModelObject **result) = 0;
    IModelObjectPtr GetByIndex(LONG index);

    // The object with this id; null (and S_OK) when the model has none.
    virtual HRESULT STDMETHODCALLTYPE raw_GetById(TolvoObjectId id, IModelObject **result) = 0;
    IModelObjectPtr GetById(TolvoObjectId id);
};

// One object of the building model (a level, wall, slab, room ...). Depending on its kind it
// also answers QueryInterface for IObjectMark, ILevelObject, ILevel, IRoom, IObjectMaterial,
// IObjectLayeredMaterial and IObjectReinforcement.
struct IModelObject : IDispatch
{
    // The object's type id: one GUID per kind of object.
    virtual HRESULT STDMETHODCALLTYPE get_ObjectType(GUID *result) = 0;
    GUID GetObjectType();

    // The object's id, unique in the model; selections and views use the same ids.
    virtual HRESULT STDMETHODCALLTYPE get_Id(TolvoObjectId *result) = 0;
    TolvoObjectId GetId();

    // The object's display name; the caller owns the string.
    virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR *result) = 0;
    _bstr_t GetName();

    // The object's user properties.
    virtual HRESULT STDMETHODCALLTYPE get_Properties(IPropertyContainer **result) = 0;
    IPropertyContainerPtr GetProperties();

    // The quantities computed for the object.
    virtual HRESULT STDMETHODCALLTYPE get_Quantities(IQuantityContainer **result) = 0;
    IQuantityContainerPtr GetQuantities();

    // The object's identifier text, stable across sessions; the caller owns the string.
    virtual HRESULT STDMETHODCALLTYPE get_IdString(BSTR *result) = 0;
    _bstr_t GetIdString();
};

// The user property definitions of a project. A definition is registered once per project and
// assigned to the object types that carry it.
struct IPropertyManager : IDispatch
{
    // Registers a definition; an id already registered fails with E_INVALIDARG.
    virtual HRESULT STDMETHODCALLTYPE raw_RegisterProperty(GUID propertyId, BSTR name,
                                                           PropertyValueType valueType) = 0;
    HRESULT RegisterProperty(GUID propertyId, _bstr_t name, PropertyValueType valueType);

    // Whether a definition with this id is registered.
    virtual HRESULT STDMETHODCALLTYPE raw_IsRegistered(GUID propertyId, VARIANT_BOOL *result) = 0;
    VARIANT_BOOL IsRegistered(GUID propertyId);

    // Gives every object of the type the registered property, with an empty value; an
    // unregistered id fails with E_INVALIDARG.
    virtual HRESULT STDMETHODCALLTYPE raw_AssignToObjectType(GUID propertyId, GUID objectType) = 0;
    HRESULT AssignToObjectType(GUID propertyId, GUID objectType);
};

// The user properties of one model object.
struct IPropertyContainer : IDispatch
{
    // The property with this id; null (and S_OK) when the object does not carry it.
    virtual HRESULT STDMETHODCALLTYPE raw_GetProperty(GUID propertyId, IProperty **result) = 0;
    IPropertyPtr GetProperty(GUID propertyId);
};

// One user property of a model object. Its value is stored with the project.
struct IProperty : IDispatch
{
    // The value as text; empty when never set. The caller owns the string.
    virtual HRESULT STDMETHODCALLTYPE get_StringValue(BSTR *result) = 0;
    _bstr_t GetStringValue();

    // Sets the value; the change belongs to the operation started on the model and is kept
    // when that operation is applied.
    virtual HRESULT STDMETHODCALLTYPE put_StringValue(BSTR value) = 0;
    HRESULT PutStringValue(_bstr_t value);
};

// One undoable change of the model.
struct IOperation : IDispatch
{
    // Begins recording changes.
    virtual HRESULT STDMETHODCALLTYPE raw_Start() = 0;
    HRESULT Start();

    // Keeps the changes recorded since Start as one undo step.
    virtual HRESULT STDMETHODCALLTYPE raw_Apply() = 0;
    HRESULT Apply();
};

// Facet of a model object that carries a mark (a position label on drawings).
struct IObjectMark : IDispatch
{
    // The mark; empty when none is set. The caller owns the string.
    virtual HRESULT STDMETHODCALLTYPE get_Mark(BSTR *result) = 0;
    _bstr_t GetMark();
};

// Facet of a model object that is placed on a level.
struct ILevelObject : IDispatch
{
    // Id of the level object the object stands on.
    virtual HRESULT STDMETHODCALLTYPE get_LevelId(TolvoObjectId *result) = 0;
    TolvoObjectId GetLevelId();
};

// Facet of a level object (a storey).
struct ILevel : IDispatch
{
    // The level's name; the caller owns the string.
    virtual HRESULT STDMETHODCALLTYPE get_LevelName(BSTR *result) = 0;
    _bstr_t GetLevelName();

    // The level's elevation in metres.
    virtual HRESULT STDMETHODCALLTYPE get_Elevation(double *result) = 0;
    double GetElevation();
};

// Facet of a room object.
struct IRoom : IDispatch
{
    // The room's number text; the caller owns the string.
    virtual HRESULT STDMETHODCALLTYPE get_RoomNumber(BSTR *result) = 0;
    _bstr_t GetRoomNumber();

    // The room's name; the caller owns the string.
    virtual HRESULT STDMETHODCALLTYPE get_RoomName(BSTR *result) = 0;
    _bstr_t GetRoomName();
};

// Throwing wrappers: a failed call reaches the installed COM error handler.

inline IModelPtr IProject::GetModel()
{
    IModel *result = nullptr;
    const HRESULT hr = get_Model(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IProject));
    IModelPtr pointer;
    pointer.Attach(result);
    return pointer;
}

inline IPropertyManagerPtr IProject::GetPropertyManager()
{
    IPropertyManager *result = nullptr;
    const HRESULT hr = get_PropertyManager(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IProject));
    IPropertyManagerPtr pointer;
    pointer.Attach(result);
    return pointer;
}

inline IMaterialManagerPtr IProject::GetMaterialManager()
{
    IMaterialManager *result = nullptr;
    const HRESULT hr = get_MaterialManager(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IProject));
    IMaterialManagerPtr pointer;
    pointer.Attach(result);
    return pointer;
}

inline ILayeredMaterialManagerPtr IProject::GetLayeredMaterialManager()
{
    ILayeredMaterialManager *result = nullptr;
    const HRESULT hr = get_LayeredMaterialManager(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IProject));
    ILayeredMaterialManagerPtr pointer;
    pointer.Attach(result);
    return pointer;
}

inline IReinforcementUnitStyleManagerPtr IProject::GetReinforcementUnitStyleManager()
{
    IReinforcementUnitStyleManager *result = nullptr;
    const HRESULT hr = get_ReinforcementUnitStyleManager(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IProject));
    IReinforcementUnitStyleManagerPtr pointer;
    pointer.Attach(result);
    return pointer;
}

inline IGeometryExporterPtr IProject::GetGeometryExporter()
{
    IGeometryExporter *result = nullptr;
    const HRESULT hr = get_GeometryExporter(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IProject));
    IGeometryExporterPtr pointer;
    pointer.Attach(result);
    return pointer;
}

inline _bstr_t IProject::GetFilePath()
{
    BSTR result = nullptr;
    const HRESULT hr = get_FilePath(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IProject));
    return _bstr_t(result, false);
}

inline IModelObjectCollectionPtr IModel::GetObjects()
{
    IModelObjectCollection *result = nullptr;
    const HRESULT hr = get_Objects(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IModel));
    IModelObjectCollectionPtr pointer;
    pointer.Attach(result);
    return pointer;
}

inline IOperationPtr IModel::CreateOperation()
{
    IOperation *result = nullptr;
    const HRESULT hr = raw_CreateOperation(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IModel));
    IOperationPtr pointer;
    pointer.Attach(result);
    return pointer;
}

inline LONG IModelObjectCollection::GetCount()
{
    LONG result{};
    const HRESULT hr = get_Count(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IModelObjectCollection));
    return result;
}

inline IModelObjectPtr IModelObjectCollection::GetByIndex(LONG index)
{
    IModelObject *result = nullptr;
    const HRESULT hr = raw_GetByIndex(index, &result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IModelObjectCollection));
    IModelObjectPtr pointer;
    pointer.Attach(result);
    return pointer;
}

inline IModelObjectPtr IModelObjectCollection::GetById(TolvoObjectId id)
{
    IModelObject *result = nullptr;
    const HRESULT hr = raw_GetById(id, &result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IModelObjectCollection));
    IModelObjectPtr pointer;
    pointer.Attach(result);
    return pointer;
}

inline GUID IModelObject::GetObjectType()
{
    GUID result{};
    const HRESULT hr = get_ObjectType(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IModelObject));
    return result;
}

inline TolvoObjectId IModelObject::GetId()
{
    TolvoObjectId result{};
    const HRESULT hr = get_Id(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IModelObject));
    return result;
}

inline _bstr_t IModelObject::GetName()
{
    BSTR result = nullptr;
    const HRESULT hr = get_Name(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IModelObject));
    return _bstr_t(result, false);
}

inline IPropertyContainerPtr IModelObject::GetProperties()
{
    IPropertyContainer *result = nullptr;
    const HRESULT hr = get_Properties(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IModelObject));
    IPropertyContainerPtr pointer;
    pointer.Attach(result);
    return pointer;
}

inline IQuantityContainerPtr IModelObject::GetQuantities()
{
    IQuantityContainer *result = nullptr;
    const HRESULT hr = get_Quantities(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IModelObject));
    IQuantityContainerPtr pointer;
    pointer.Attach(result);
    return pointer;
}

inline _bstr_t IModelObject::GetIdString()
{
    BSTR result = nullptr;
    const HRESULT hr = get_IdString(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IModelObject));
    return _bstr_t(result, false);
}

inline HRESULT IPropertyManager::RegisterProperty(GUID propertyId, _bstr_t name,
                                                  PropertyValueType valueType)
{
    const HRESULT hr = raw_RegisterProperty(propertyId, name.GetBSTR(), valueType);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IPropertyManager));
    return hr;
}

inline VARIANT_BOOL IPropertyManager::IsRegistered(GUID propertyId)
{
    VARIANT_BOOL result{};
    const HRESULT hr = raw_IsRegistered(propertyId, &result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IPropertyManager));
    return result;
}

inline HRESULT IPropertyManager::AssignToObjectType(GUID propertyId, GUID objectType)
{
    const HRESULT hr = raw_AssignToObjectType(propertyId, objectType);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IPropertyManager));
    return hr;
}

inline IPropertyPtr IPropertyContainer::GetProperty(GUID propertyId)
{
    IProperty *result = nullptr;
    const HRESULT hr = raw_GetProperty(propertyId, &result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IPropertyContainer));
    IPropertyPtr pointer;
    pointer.Attach(result);
    return pointer;
}

inline _bstr_t IProperty::GetStringValue()
{
    BSTR result = nullptr;
    const HRESULT hr = get_StringValue(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IProperty));
    return _bstr_t(result, false);
}

inline HRESULT IProperty::PutStringValue(_bstr_t value)
{
    const HRESULT hr = put_StringValue(value.GetBSTR());
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IProperty));
    return hr;
}

inline HRESULT IOperation::Start()
{
    const HRESULT hr = raw_Start();
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IOperation));
    return hr;
}

inline HRESULT IOperation::Apply()
{
    const HRESULT hr = raw_Apply();
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IOperation));
    return hr;
}

inline _bstr_t IObjectMark::GetMark()
{
    BSTR result = nullptr;
    const HRESULT hr = get_Mark(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IObjectMark));
    return _bstr_t(result, false);
}

inline TolvoObjectId ILevelObject::GetLevelId()
{
    TolvoObjectId result{};
    const HRESULT hr = get_LevelId(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(ILevelObject));
    return result;
}

inline _bstr_t ILevel::GetLevelName()
{
    BSTR result = nullptr;
    const HRESULT hr = get_LevelName(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(ILevel));
    return _bstr_t(result, false);
}

inline double ILevel::GetElevation()
{
    double result{};
    const HRESULT hr = get_Elevation(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(ILevel));
    return result;
}

inline _bstr_t IRoom::GetRoomNumber()
{
    BSTR result = nullptr;
    const HRESULT hr = get_RoomNumber(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IRoom));
    return _bstr_t(result, false);
}

inline _bstr_t IRoom::GetRoomName()
{
    BSTR result = nullptr;
    const HRESULT hr = get_RoomName(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IRoom));
    return _bstr_t(result, false);
}

} // namespace Tolvo
