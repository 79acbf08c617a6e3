/*
 * Implements interface lookup and creation for the COM test doubles declared alongside. TestObject
 * hands out its IDispatch or ISupportErrorInfo face and adds one reference on each successful
 * lookup. TestClassFactory forwards every creation request to the one TestObject it wraps, so
 * tests can count both references and creations.
 */
#include "TestObject.h"

TestObject::TestObject(const IID &errorInfoInterface)
    : m_supportsErrorInfo(true)
    , m_errorInfoInterface(errorInfoInterface)
{}

HRESULT TestObject::QueryInterface(REFIID iid, void **object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch))
        *object = static_cast<IDispatch *>(this);
    else if (iid == __uuidof(ISupportErrorInfo) && m_supportsErrorInfo)
        *object = static_cast<ISupportErrorInfo *>(this);
    else
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

HRESULT TestObject::GetTypeInfoCount(UINT *count)
{
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT TestObject::InterfaceSupportsErrorInfo(REFIID iid)
{
    return iid == m_errorInfoInterface ? S_OK : S_FALSE;
}

HRESULT TestClassFactory::QueryInterface(REFIID iid, void **object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (iid != __uuidof(IUnknown) && iid != __uuidof(IClassFactory))
        return E_NOINTERFACE;
    *object = static_cast<IClassFactory *>(this);
    AddRef();
    return S_OK;
}

HRESULT TestClassFactory::CreateInstance(IUnknown *outer, REFIID iid, void **object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    // Counted after the aggregation check but before the lookup, so a request for an unsupported
    // interface still counts as a creation.
    ++m_creations;
    return m_product.QueryInterface(iid, object);
}
