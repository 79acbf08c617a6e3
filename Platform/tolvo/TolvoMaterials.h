// Materials, layered materials and layers of the host model.
#pragma once

#include "TolvoDeclarations.h"
#include "TolvoQuantities.h"

namespace Tolvo {

// Facet of a model object made of one material; obtained with QueryInterface on the object.
struct IObjectMaterial : IDispatch
{
    // Whether a material is assigned to the object.
    virtual HRESULT STDMETHODCALLTYPE raw_HasMaterial(VARIANT_BOOL *result) = 0;
    VARIANT_BOOL HasMaterial();

    // Id of the assigned material in the project's material manager.
    virtual HRESULT STDMETHODCALLTYPE get_MaterialId(LONG *result) = 0;
    LONG GetMaterialId();
};

// The materials of a project, by id.
struct IMaterialManager : IDispatch
{
    // The material with this id; null when the project has none.
    virtual HRESULT STDMETHODCALLTYPE raw_GetMaterial(LONG materialId, IMaterial **result) = 0;
    IMaterialPtr GetMaterial(LONG materialId);
};

// One material of the project.
struct IMaterial : IDispatch
{
    // Display name of the material; the caller owns the string.
    virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR *result) = 0;
    _bstr_t GetName();

    // Density in kilograms per cubic metre.
    virtual HRESULT STDMETHODCALLTYPE get_Density(double *result) = 0;
    double GetDensity();
};

// Facet of a model object built of layers (walls, slabs, roofs); obtained with QueryInterface
// on the object.
struct IObjectLayeredMaterial : IDispatch
{
    // Whether a layered material is assigned to the object.
    virtual HRESULT STDMETHODCALLTYPE raw_HasLayeredMaterial(VARIANT_BOOL *result) = 0;
    VARIANT_BOOL HasLayeredMaterial();

    // The object's layers, in build-up order.
    virtual HRESULT STDMETHODCALLTYPE get_Layers(ILayerCollection **result) = 0;
    ILayerCollectionPtr GetLayers();

    // Id of the layered material in the project's layered-material manager.
    virtual HRESULT STDMETHODCALLTYPE get_LayeredMaterialId(LONG *result) = 0;
    LONG GetLayeredMaterialId();
};

// The layered materials (layer build-ups) of a project, by id.
struct ILayeredMaterialManager : IDispatch
{
    // The layered material with this id; null when the project has none.
    virtual HRESULT STDMETHODCALLTYPE raw_GetLayeredMaterial(LONG layeredMaterialId,
                                                             ILayeredMaterial **result) = 0;
    ILayeredMaterialPtr GetLayeredMaterial(LONG layeredMaterialId);
};

// One layer build-up of the project.
struct ILayeredMaterial : IDispatch
{
    // Display name of the build-up; the caller owns the string.
    virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR *result) = 0;
    _bstr_t GetName();
};

// The layers of one object.
struct ILayerCollection : IDispatch
{
    // Number of layers.
    virtual HRESULT STDMETHODCALLTYPE get_Count(LONG *result) = 0;
    LONG GetCount();

    // The layer at index, from 0 to Count - 1; DISP_E_BADINDEX outside.
    virtual HRESULT STDMETHODCALLTYPE raw_Get(LONG index, ILayer **result) = 0;
    ILayerPtr Get(LONG index);
};

// One layer of an object, with its own material and quantities.
struct ILayer : IDispatch
{
    // Id of the layer's material in the project's (single) material manager.
    virtual HRESULT STDMETHODCALLTYPE get_MaterialId(LONG *result) = 0;
    LONG GetMaterialId();

    // The quantities of this layer alone (thickness, area, volume ...).
    virtual HRESULT STDMETHODCALLTYPE get_Quantities(IQuantityContainer **result) = 0;
    IQuantityContainerPtr GetQuantities();
};

// Throwing wrappers: a failed call reaches the installed COM error handler.

inline VARIANT_BOOL IObjectMaterial::HasMaterial()
{
    VARIANT_BOOL result{};
    const HRESULT hr = raw_HasMaterial(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IObjectMaterial));
    return result;
}

inline LONG IObjectMaterial::GetMaterialId()
{
    LONG result{};
    const HRESULT hr = get_MaterialId(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IObjectMaterial));
    return result;
}

inline IMaterialPtr IMaterialManager::GetMaterial(LONG materialId)
{
    IMaterial *result = nullptr;
    const HRESULT hr = raw_GetMaterial(materialId, &result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IMaterialManager));
    IMaterialPtr pointer;
    pointer.Attach(result);
    return pointer;
}

inline _bstr_t IMaterial::GetName()
{
    BSTR result = nullptr;
    const HRESULT hr = get_Name(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IMaterial));
    return _bstr_t(result, false);
}

inline double IMaterial::GetDensity()
{
    double result{};
    const HRESULT hr = get_Density(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IMaterial));
    return result;
}

inline VARIANT_BOOL IObjectLayeredMaterial::HasLayeredMaterial()
{
    VARIANT_BOOL result{};
    const HRESULT hr = raw_HasLayeredMaterial(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IObjectLayeredMaterial));
    return result;
}

inline ILayerCollectionPtr IObjectLayeredMaterial::GetLayers()
{
    ILayerCollection *result = nullptr;
    const HRESULT hr = get_Layers(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IObjectLayeredMaterial));
    ILayerCollectionPtr pointer;
    pointer.Attach(result);
    return pointer;
}

inline LONG IObjectLayeredMaterial::GetLayeredMaterialId()
{
    LONG result{};
    const HRESULT hr = get_LayeredMaterialId(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IObjectLayeredMaterial));
    return result;
}

inline ILayeredMaterialPtr ILayeredMaterialManager::GetLayeredMaterial(LONG layeredMaterialId)
{
    ILayeredMaterial *result = nullptr;
    const HRESULT hr = raw_GetLayeredMaterial(layeredMaterialId, &result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(ILayeredMaterialManager));
    ILayeredMaterialPtr pointer;
    pointer.Attach(result);
    return pointer;
}

inline _bstr_t ILayeredMaterial::GetName()
{
    BSTR result = nullptr;
    const HRESULT hr = get_Name(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(ILayeredMaterial));
    return _bstr_t(result, false);
}

inline LONG ILayerCollection::GetCount()
{
    LONG result{};
    const HRESULT hr = get_Count(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(ILayerCollection));
    return result;
}

inline ILayerPtr ILayerCollection::Get(LONG index)
{
    ILayer *result = nullptr;
    const HRESULT hr = raw_Get(index, &result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(ILayerCollection));
    ILayerPtr pointer;
    pointer.Attach(result);
    return pointer;
}

inline LONG ILayer::GetMaterialId()
{
    LONG result{};
    const HRESULT hr = get_MaterialId(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(ILayer));
    return result;
}

inline IQuantityContainerPtr ILayer::GetQuantities()
{
    IQuantityContainer *result = nullptr;
    const HRESULT hr = get_Quantities(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(ILayer));
    IQuantityContainerPtr pointer;
    pointer.Attach(result);
    return pointer;
}

} // namespace Tolvo
