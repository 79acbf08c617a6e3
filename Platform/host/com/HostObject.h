#pragma once

#include "ComObject.h"
#include "ErrorReporting.h"
#include "HostSession.h"

#include <QString>

#include <memory>
#include <optional>

namespace Host {

// A host automation object: IDispatch without type information (callers bind early), and the
// one way its methods are carried out: installed faults first (those for every object, and
// those for the model object this one serves, if it serves one), then the body, with every
// failure turned into an HRESULT and the thread's error info.
template<class Derived, class... Interfaces>
class HostObject : public ComObject<Derived, Interfaces...>
{
public:
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT *count) override
    {
        if (!count)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo **typeInfo) override
    {
        if (typeInfo)
            *typeInfo = nullptr;
        return notImplemented("IDispatch::GetTypeInfo");
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR *, UINT, LCID, DISPID *) override
    {
        return notImplemented("IDispatch::GetIDsOfNames");
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS *, VARIANT *,
                                     EXCEPINFO *, UINT *) override
    {
        return notImplemented("IDispatch::Invoke");
    }

protected:
    explicit HostObject(std::shared_ptr<HostSession> session,
                        std::optional<ObjectId> servedObject = std::nullopt)
        : m_session(std::move(session))
        , m_servedObject(servedObject)
    {}

    HostSession &session() const { return *m_session; }
    const std::shared_ptr<HostSession> &sharedSession() const { return m_session; }
    // The model object whose data this host object gives out, if it gives out one object's.
    const std::optional<ObjectId> &servedObject() const { return m_servedObject; }

    // Runs `body` (returning an HRESULT) as the host method `method` of `Interface`.
    template<class Interface, class Body>
    HRESULT call(const char *method, Body &&body) noexcept
    {
        try {
            if (const auto failure = m_session->faults().takeFailure(method, m_servedObject))
                return reportError(failure->result, failure->description, __uuidof(Interface));
            return body();
        } catch (const HostError &error) {
            return reportError(error.result(), error.description(), __uuidof(Interface));
        } catch (const std::exception &error) {
            return reportError(E_FAIL, QString::fromUtf8(error.what()), __uuidof(Interface));
        }
    }

    // A getter of an interface: `make` gives the result with a new reference, or null.
    template<class Interface, class Result, class Make>
    HRESULT getObject(const char *method, Result **out, Make &&make) noexcept
    {
        if (!out)
            return missingOut<Interface>(method);
        *out = nullptr;
        return call<Interface>(method, [&] {
            if (!m_session->faults().takeNullResult(method, m_servedObject))
                *out = make();
            return S_OK;
        });
    }

    // A getter of a text: `make` gives the text; the caller owns the returned string.
    template<class Interface, class Make>
    HRESULT getText(const char *method, BSTR *out, Make &&make) noexcept
    {
        if (!out)
            return missingOut<Interface>(method);
        *out = nullptr;
        return call<Interface>(method, [&] {
            if (!m_session->faults().takeNullResult(method, m_servedObject))
                *out = newBstr(make());
            return S_OK;
        });
    }

    // A getter of a plain value.
    template<class Interface, class Value, class Make>
    HRESULT getValue(const char *method, Value *out, Make &&make) noexcept
    {
        if (!out)
            return missingOut<Interface>(method);
        return call<Interface>(method, [&] {
            *out = make();
            return S_OK;
        });
    }

    static BSTR newBstr(const QString &text)
    {
        return SysAllocStringLen(reinterpret_cast<const OLECHAR *>(text.utf16()),
                                 static_cast<UINT>(text.size()));
    }

    // Unit for unit: QString::fromUtf16 would read a leading U+FEFF or U+FFFE as a byte-order
    // mark.
    static QString fromBstr(BSTR text)
    {
        return text ? QString(reinterpret_cast<const QChar *>(text),
                              static_cast<int>(SysStringLen(text)))
                    : QString();
    }

    static HRESULT notImplemented(const char *method)
    {
        return reportError(
            E_NOTIMPL, QStringLiteral("%1 is not implemented by this host").arg(method), IID_NULL);
    }

private:
    template<class Interface>
    static HRESULT missingOut(const char *method)
    {
        return reportError(E_POINTER, QStringLiteral("%1: null result pointer").arg(method),
                           __uuidof(Interface));
    }

    std::shared_ptr<HostSession> m_session;
    const std::optional<ObjectId> m_servedObject;
};

} // namespace Host
