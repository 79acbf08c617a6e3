#pragma once

#include <windows.h>

#include <atomic>

// A COM object for the tests, living on the stack or in a fixture: it counts references
// (without deleting itself, so a test can check they balance), answers IUnknown and
// IDispatch, and ISupportErrorInfo when given an interface that reports error info.
class TestObject final
    : public IDispatch
    , public ISupportErrorInfo
{
public:
    TestObject() = default;
    explicit TestObject(const IID &errorInfoInterface);
    ~TestObject() override = default;

    ULONG references() const { return m_references.load(); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
    ULONG STDMETHODCALLTYPE Release() override { return --m_references; }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT *count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo **) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR *, UINT, LCID, DISPID *) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS *, VARIANT *,
                                     EXCEPINFO *, UINT *) override
    {
        return DISP_E_MEMBERNOTFOUND;
    }

    HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID iid) override;

private:
    std::atomic<ULONG> m_references{1};
    bool m_supportsErrorInfo = false;
    IID m_errorInfoInterface = GUID_NULL;
};

// A class factory serving references to one TestObject.
class TestClassFactory final : public IClassFactory
{
public:
    explicit TestClassFactory(TestObject &product)
        : m_product(product)
    {}
    ~TestClassFactory() override = default;

    ULONG references() const { return m_references.load(); }
    int creations() const { return m_creations.load(); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
    ULONG STDMETHODCALLTYPE Release() override { return --m_references; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown *outer, REFIID iid, void **object) override;
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

private:
    TestObject &m_product;
    std::atomic<ULONG> m_references{1};
    std::atomic<int> m_creations{0};
};
