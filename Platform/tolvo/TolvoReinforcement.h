// Reinforcement placed in model objects and its styles.
#pragma once

#include "TolvoDeclarations.h"
#include "TolvoQuantities.h"

namespace Tolvo {

// Facet of a model object that carries reinforcement; obtained with QueryInterface on the object.
struct IObjectReinforcement : IDispatch
{
    // The reinforcement units (cages, meshes) placed in the object; null when there are none.
    virtual HRESULT STDMETHODCALLTYPE
    get_ReinforcementUnitUsages(IReinforcementUnitUsageCollection **result) = 0;
    IReinforcementUnitUsageCollectionPtr GetReinforcementUnitUsages();

    // The single rebars placed in the object; null when there are none.
    virtual HRESULT STDMETHODCALLTYPE get_RebarUsages(IRebarUsageCollection **result) = 0;
    IRebarUsageCollectionPtr GetRebarUsages();
};

// The reinforcement units of one object.
struct IReinforcementUnitUsageCollection : IDispatch
{
    // Number of usages.
    virtual HRESULT STDMETHODCALLTYPE get_Count(LONG *result) = 0;
    LONG GetCount();

    // The usage at index, from 0 to Count - 1; DISP_E_BADINDEX outside.
    virtual HRESULT STDMETHODCALLTYPE raw_Get(LONG index, IReinforcementUnitUsage **result) = 0;
    IReinforcementUnitUsagePtr Get(LONG index);
};

// One reinforcement unit placed in an object.
struct IReinforcementUnitUsage : IDispatch
{
    // Id of the unit's style in the project's reinforcement style manager.
    virtual HRESULT STDMETHODCALLTYPE get_StyleId(LONG *result) = 0;
    LONG GetStyleId();

    // Quantities of this usage: the reinforcement mass and the number of units.
    virtual HRESULT STDMETHODCALLTYPE get_Quantities(IQuantityContainer **result) = 0;
    IQuantityContainerPtr GetQuantities();
};

// The rebars of one object.
struct IRebarUsageCollection : IDispatch
{
    // Number of usages.
    virtual HRESULT STDMETHODCALLTYPE get_Count(LONG *result) = 0;
    LONG GetCount();

    // The usage at index, from 0 to Count - 1; DISP_E_BADINDEX outside.
    virtual HRESULT STDMETHODCALLTYPE raw_Get(LONG index, IRebarUsage **result) = 0;
    IRebarUsagePtr Get(LONG index);
};

// One rebar placed in an object.
struct IRebarUsage : IDispatch
{
    // Id of the rebar's style in the project's reinforcement style manager.
    virtual HRESULT STDMETHODCALLTYPE get_StyleId(LONG *result) = 0;
    LONG GetStyleId();

    // Quantities of this usage: the reinforcement mass and the rebar length.
    virtual HRESULT STDMETHODCALLTYPE get_Quantities(IQuantityContainer **result) = 0;
    IQuantityContainerPtr GetQuantities();
};

// The reinforcement unit styles and rebar styles of a project, by id.
struct IReinforcementUnitStyleManager : IDispatch
{
    // Whether a reinforcement unit style has this id.
    virtual HRESULT STDMETHODCALLTYPE raw_HasUnitStyle(LONG styleId, VARIANT_BOOL *result) = 0;
    VARIANT_BOOL HasUnitStyle(LONG styleId);

    // Whether a rebar style has this id.
    virtual HRESULT STDMETHODCALLTYPE raw_HasRebarStyle(LONG styleId, VARIANT_BOOL *result) = 0;
    VARIANT_BOOL HasRebarStyle(LONG styleId);

    // The reinforcement unit style with this id; null when there is none.
    virtual HRESULT STDMETHODCALLTYPE raw_GetUnitStyle(LONG styleId,
                                                       IReinforcementUnitStyle **result) = 0;
    IReinforcementUnitStylePtr GetUnitStyle(LONG styleId);

    // The rebar style with this id; null when there is none.
    virtual HRESULT STDMETHODCALLTYPE raw_GetRebarStyle(LONG styleId, IRebarStyle **result) = 0;
    IRebarStylePtr GetRebarStyle(LONG styleId);
};

// A style of reinforcement units.
struct IReinforcementUnitStyle : IDispatch
{
    // Display name of the style; the caller owns the string.
    virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR *result) = 0;
    _bstr_t GetName();
};

// A style of rebars.
struct IRebarStyle : IDispatch
{
    // Display name of the style; the caller owns the string.
    virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR *result) = 0;
    _bstr_t GetName();
};

// Throwing wrappers: a failed call reaches the installed COM error handler.

inline IReinforcementUnitUsageCollectionPtr IObjectReinforcement::GetReinforcementUnitUsages()
{
    IReinforcementUnitUsageCollection *result = nullptr;
    const HRESULT hr = get_ReinforcementUnitUsages(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IObjectReinforcement));
    IReinforcementUnitUsageCollectionPtr pointer;
    pointer.Attach(result);
    return pointer;
}

inline IRebarUsageCollectionPtr IObjectReinforcement::GetRebarUsages()
{
    IRebarUsageCollection *result = nullptr;
    const HRESULT hr = get_RebarUsages(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IObjectReinforcement));
    IRebarUsageCollectionPtr pointer;
    pointer.Attach(result);
    return pointer;
}

inline LONG IReinforcementUnitUsageCollection::GetCount()
{
    LONG result{};
    const HRESULT hr = get_Count(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IReinforcementUnitUsageCollection));
    return result;
}

inline IReinforcementUnitUsagePtr IReinforcementUnitUsageCollection::Get(LONG index)
{
    IReinforcementUnitUsage *result = nullptr;
    const HRESULT hr = raw_Get(index, &result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IReinforcementUnitUsageCollection));
    IReinforcementUnitUsagePtr pointer;
    pointer.Attach(result);
    return pointer;
}

inline LONG IReinforcementUnitUsage::GetStyleId()
{
    LONG result{};
    const HRESULT hr = get_StyleId(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IReinforcementUnitUsage));
    return result;
}

inline IQuantityContainerPtr IReinforcementUnitUsage::GetQuantities()
{
    IQuantityContainer *result = nullptr;
    const HRESULT hr = get_Quantities(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IReinforcementUnitUsage));
    IQuantityContainerPtr pointer;
    pointer.Attach(result);
    return pointer;
}

inline LONG IRebarUsageCollection::GetCount()
{
    LONG result{};
    const HRESULT hr = get_Count(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IRebarUsageCollection));
    return result;
}

inline IRebarUsagePtr IRebarUsageCollection::Get(LONG index)
{
    IRebarUsage *result = nullptr;
    const HRESULT hr = raw_Get(index, &result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IRebarUsageCollection));
    IRebarUsagePtr pointer;
    pointer.Attach(result);
    return pointer;
}

inline LONG IRebarUsage::GetStyleId()
{
    LONG result{};
    const HRESULT hr = get_StyleId(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IRebarUsage));
    return result;
}

inline IQuantityContainerPtr IRebarUsage::GetQuantities()
{
    IQuantityContainer *result = nullptr;
    const HRESULT hr = get_Quantities(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IRebarUsage));
    IQuantityContainerPtr pointer;
    pointer.Attach(result);
    return pointer;
}

inline VARIANT_BOOL IReinforcementUnitStyleManager::HasUnitStyle(LONG styleId)
{
    VARIANT_BOOL result{};
    const HRESULT hr = raw_HasUnitStyle(styleId, &result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IReinforcementUnitStyleManager));
    return result;
}

inline VARIANT_BOOL IReinforcementUnitStyleManager::HasRebarStyle(LONG styleId)
{
    VARIANT_BOOL result{};
    const HRESULT hr = raw_HasRebarStyle(styleId, &result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IReinforcementUnitStyleManager));
    return result;
}

inline IReinforcementUnitStylePtr IReinforcementUnitStyleManager::GetUnitStyle(LONG styleId)
{
    IReinforcementUnitStyle *result = nullptr;
    const HRESULT hr = raw_GetUnitStyle(styleId, &result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IReinforcementUnitStyleManager));
    IReinforcementUnitStylePtr pointer;
    pointer.Attach(result);
    return pointer;
}

inline IRebarStylePtr IReinforcementUnitStyleManager::GetRebarStyle(LONG styleId)
{
    IRebarStyle *result = nullptr;
    const HRESULT hr = raw_GetRebarStyle(styleId, &result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IReinforcementUnitStyleManager));
    IRebarStylePtr pointer;
    pointer.Attach(result);
    return pointer;
}

inline _bstr_t IReinforcementUnitStyle::GetName()
{
    BSTR result = nullptr;
    const HRESULT hr = get_Name(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IReinforcementUnitStyle));
    return _bstr_t(result, false);
}

inline _bstr_t IRebarStyle::GetName()
{
    BSTR result = nullptr;
    const HRESULT hr = get_Name(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IRebarStyle));
    return _bstr_t(result, false);
}

} // namespace Tolvo
