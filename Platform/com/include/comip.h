#pragma once

#include "comutil.h"
#include "objbase.h"

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

// An owning interface pointer; the interface id comes from __uuidof(Interface). Calling
// through a null pointer reports E_POINTER through _com_issue_error.
template<class Interface>
class _com_ptr_t
{
public:
    _com_ptr_t() noexcept = default;
    _com_ptr_t(std::nullptr_t) noexcept {}
    _com_ptr_t(Interface *pointer) noexcept
        : m_pointer(pointer)
    {
        addRefIfHeld();
    }
    _com_ptr_t(Interface *pointer, bool addRef) noexcept
        : m_pointer(pointer)
    {
        if (addRef)
            addRefIfHeld();
    }
    _com_ptr_t(const _com_ptr_t &other) noexcept
        : m_pointer(other.m_pointer)
    {
        addRefIfHeld();
    }
    _com_ptr_t(_com_ptr_t &&other) noexcept
        : m_pointer(other.Detach())
    {}

    // Queries the other pointer for this interface; null when it lacks it.
    template<class Other, class = std::enable_if_t<!std::is_same<Other, Interface>::value>>
    _com_ptr_t(const _com_ptr_t<Other> &other)
    {
        queryFrom(other.GetInterfacePtr());
    }
    template<class Other, class = std::enable_if_t<!std::is_same<Other, Interface>::value>>
    _com_ptr_t(Other *other)
    {
        queryFrom(other);
    }

    ~_com_ptr_t() { releaseIfHeld(); }

    _com_ptr_t &operator=(const _com_ptr_t &other) noexcept { return *this = other.m_pointer; }
    _com_ptr_t &operator=(_com_ptr_t &&other) noexcept
    {
        if (this != std::addressof(other))
            Attach(other.Detach());
        return *this;
    }
    _com_ptr_t &operator=(Interface *pointer) noexcept
    {
        if (pointer != m_pointer) {
            Interface *const previous = m_pointer;
            m_pointer = pointer;
            addRefIfHeld();
            if (previous)
                previous->Release();
        }
        return *this;
    }
    _com_ptr_t &operator=(std::nullptr_t) noexcept
    {
        releaseIfHeld();
        return *this;
    }
    template<class Other, class = std::enable_if_t<!std::is_same<Other, Interface>::value>>
    _com_ptr_t &operator=(const _com_ptr_t<Other> &other)
    {
        _com_ptr_t queried(other);
        return *this = std::move(queried);
    }

    static const IID &GetIID() { return __uuidof(Interface); }

    // Releases what is held and creates a new object of `clsid` through CoCreateInstance.
    HRESULT CreateInstance(REFCLSID clsid, IUnknown *outer = nullptr, DWORD context = CLSCTX_ALL)
    {
        releaseIfHeld();
        return CoCreateInstance(clsid, outer, context, GetIID(),
                                reinterpret_cast<void **>(&m_pointer));
    }

    template<class Q>
    HRESULT QueryInterface(REFIID iid, Q **object) const
    {
        if (!m_pointer)
            return E_POINTER;
        return m_pointer->QueryInterface(iid, reinterpret_cast<void **>(object));
    }

    Interface *operator->() const
    {
        if (!m_pointer)
            _com_issue_error(E_POINTER);
        return m_pointer;
    }
    Interface &operator*() const { return *operator->(); }

    // Releases what is held and gives the address for an out parameter.
    Interface **operator&() noexcept
    {
        releaseIfHeld();
        return &m_pointer;
    }

    Interface *GetInterfacePtr() const noexcept { return m_pointer; }
    Interface *&GetInterfacePtr() noexcept { return m_pointer; }
    operator Interface *() const noexcept { return m_pointer; }
    explicit operator bool() const noexcept { return m_pointer != nullptr; }
    bool operator!() const noexcept { return m_pointer == nullptr; }

    // Takes over `pointer` without adding a reference (with one when `addRef` is true).
    void Attach(Interface *pointer) noexcept
    {
        releaseIfHeld();
        m_pointer = pointer;
    }
    void Attach(Interface *pointer, bool addRef) noexcept
    {
        releaseIfHeld();
        m_pointer = pointer;
        if (addRef)
            addRefIfHeld();
    }
    Interface *Detach() noexcept
    {
        Interface *const pointer = m_pointer;
        m_pointer = nullptr;
        return pointer;
    }
    // Releases the held reference; E_POINTER when there is none.
    void Release()
    {
        if (!m_pointer)
            _com_issue_error(E_POINTER);
        releaseIfHeld();
    }
    // Adds a reference for a holder outside; E_POINTER when there is none.
    void AddRef()
    {
        if (!m_pointer)
            _com_issue_error(E_POINTER);
        m_pointer->AddRef();
    }

    bool operator==(const _com_ptr_t &other) const noexcept { return m_pointer == other.m_pointer; }
    bool operator!=(const _com_ptr_t &other) const noexcept { return m_pointer != other.m_pointer; }
    bool operator==(Interface *pointer) const noexcept { return m_pointer == pointer; }
    bool operator!=(Interface *pointer) const noexcept { return m_pointer != pointer; }
    bool operator==(std::nullptr_t) const noexcept { return m_pointer == nullptr; }
    bool operator!=(std::nullptr_t) const noexcept { return m_pointer != nullptr; }
    friend bool operator==(Interface *pointer, const _com_ptr_t &held) noexcept
    {
        return held == pointer;
    }
    friend bool operator!=(Interface *pointer, const _com_ptr_t &held) noexcept
    {
        return held != pointer;
    }
    friend bool operator==(std::nullptr_t, const _com_ptr_t &held) noexcept
    {
        return held == nullptr;
    }
    friend bool operator!=(std::nullptr_t, const _com_ptr_t &held) noexcept
    {
        return held != nullptr;
    }

private:
    void addRefIfHeld() noexcept
    {
        if (m_pointer)
            m_pointer->AddRef();
    }
    void releaseIfHeld() noexcept
    {
        if (Interface *const pointer = Detach())
            pointer->Release();
    }
    // A missing interface leaves the pointer null; any other failure is reported.
    template<class Other>
    void queryFrom(Other *other)
    {
        if (!other)
            return;
        const HRESULT hr = other->QueryInterface(GetIID(), reinterpret_cast<void **>(&m_pointer));
        if (FAILED(hr)) {
            m_pointer = nullptr;
            if (hr != E_NOINTERFACE)
                _com_issue_error(hr);
        }
    }

    Interface *m_pointer = nullptr;
};

// Defines `InterfacePtr` as the smart pointer of `Interface`; the id argument is implied by
// the interface type and kept only for the familiar spelling.
#define _COM_SMARTPTR_TYPEDEF(Interface, iid) using Interface##Ptr = _com_ptr_t<Interface>
