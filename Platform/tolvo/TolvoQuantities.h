// Quantities that the host computes for model objects, layers and reinforcement.
#pragma once

#include "TolvoDeclarations.h"

namespace Tolvo {

// The quantities that the host computes for a model object, a layer or a reinforcement usage,
// each under its quantity id.
struct IQuantityContainer : IDispatch
{
    // Whether the container holds the quantity with this id.
    virtual HRESULT STDMETHODCALLTYPE raw_HasQuantity(GUID quantityId, VARIANT_BOOL *result) = 0;
    VARIANT_BOOL HasQuantity(GUID quantityId);

    // The quantity with this id; null when the container does not hold it.
    virtual HRESULT STDMETHODCALLTYPE raw_Get(GUID quantityId, IQuantity **result) = 0;
    IQuantityPtr Get(GUID quantityId);
};

// One computed quantity (a length, area, volume, mass or count). The readers convert the
// host's value to the unit asked for; reading a quantity of another kind fails with
// DISP_E_TYPEMISMATCH, and reading one without value fails with E_UNEXPECTED.
struct IQuantity : IDispatch
{
    // Whether the host could compute a value for the quantity.
    virtual HRESULT STDMETHODCALLTYPE raw_HasValue(VARIANT_BOOL *result) = 0;
    VARIANT_BOOL HasValue();

    // A length, in the unit given.
    virtual HRESULT STDMETHODCALLTYPE raw_AsLength(LengthUnit unit, double *result) = 0;
    double AsLength(LengthUnit unit);

    // An area, in the unit given.
    virtual HRESULT STDMETHODCALLTYPE raw_AsArea(AreaUnit unit, double *result) = 0;
    double AsArea(AreaUnit unit);

    // A volume, in the unit given.
    virtual HRESULT STDMETHODCALLTYPE raw_AsVolume(VolumeUnit unit, double *result) = 0;
    double AsVolume(VolumeUnit unit);

    // A mass, in the unit given.
    virtual HRESULT STDMETHODCALLTYPE raw_AsMass(MassUnit unit, double *result) = 0;
    double AsMass(MassUnit unit);

    // A number of pieces.
    virtual HRESULT STDMETHODCALLTYPE raw_AsCount(LONG *result) = 0;
    LONG AsCount();
};

// Throwing wrappers: a failed call reaches the installed COM error handler.

inline VARIANT_BOOL IQuantityContainer::HasQuantity(GUID quantityId)
{
    VARIANT_BOOL result{};
    const HRESULT hr = raw_HasQuantity(quantityId, &result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IQuantityContainer));
    return result;
}

inline IQuantityPtr IQuantityContainer::Get(GUID quantityId)
{
    IQuantity *result = nullptr;
    const HRESULT hr = raw_Get(quantityId, &result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IQuantityContainer));
    IQuantityPtr pointer;
    pointer.Attach(result);
    return pointer;
}

inline VARIANT_BOOL IQuantity::HasValue()
{
    VARIANT_BOOL result{};
    const HRESULT hr = raw_HasValue(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IQuantity));
    return result;
}

inline double IQuantity::AsLength(LengthUnit unit)
{
    double result{};
    const HRESULT hr = raw_AsLength(unit, &result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IQuantity));
    return result;
}

inline double IQuantity::AsArea(AreaUnit unit)
{
    double result{};
    const HRESULT hr = raw_AsArea(unit, &result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IQuantity));
    return result;
}

inline double IQuantity::AsVolume(VolumeUnit unit)
{
    double result{};
    const HRESULT hr = raw_AsVolume(unit, &result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IQuantity));
    return result;
}

inline double IQuantity::AsMass(MassUnit unit)
{
    double result{};
    const HRESULT hr = raw_AsMass(unit, &result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IQuantity));
    return result;
}

inline LONG IQuantity::AsCount()
{
    LONG result{};
    const HRESULT hr = raw_AsCount(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IQuantity));
    return result;
}

} // namespace Tolvo
