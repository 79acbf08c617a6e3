#pragma once

#include "comapi.h"
#include "unknwn.h"

// Apartment models; the calls of this layer work on any thread whatever the model.
constexpr DWORD COINIT_MULTITHREADED = 0x0;
constexpr DWORD COINIT_APARTMENTTHREADED = 0x2;

// Class contexts; only in-process servers exist here.
constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
constexpr DWORD CLSCTX_REMOTE_SERVER = 0x10;
constexpr DWORD CLSCTX_ALL =
    CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;

// Registration flags; every registration here serves any number of creations.
constexpr DWORD REGCLS_SINGLEUSE = 0;
constexpr DWORD REGCLS_MULTIPLEUSE = 1;

// Records the calling thread's apartment: S_OK for the first call on a thread, S_FALSE for a
// repeated one with the same model, RPC_E_CHANGED_MODE for a different model.
COM_API HRESULT CoInitializeEx(LPVOID reserved, DWORD coInit);
// Balances one successful CoInitializeEx of the calling thread.
COM_API void CoUninitialize();

// Creates an object of a class registered in this process with CoRegisterClassObject;
// REGDB_E_CLASSNOTREG when the class is not registered (or no in-process context is asked).
COM_API HRESULT CoCreateInstance(REFCLSID clsid, IUnknown *outer, DWORD context, REFIID iid,
                                 LPVOID *object);
// Registers a class factory (the registry keeps a reference) under `clsid`; the latest
// registration of a class serves its creations. `cookie` receives the key for revoking.
COM_API HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown *factory, DWORD context, DWORD flags,
                                      DWORD *cookie);
COM_API HRESULT CoRevokeClassObject(DWORD cookie);

// A random (version 4) GUID.
COM_API HRESULT CoCreateGuid(GUID *guid);
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper-case hexadecimal; free with CoTaskMemFree.
COM_API HRESULT StringFromCLSID(REFCLSID clsid, LPOLESTR *text);
// The inverse of StringFromCLSID, in any letter case; CO_E_CLASSSTRING for malformed text.
COM_API HRESULT CLSIDFromString(LPCOLESTR text, CLSID *clsid);

COM_API LPVOID CoTaskMemAlloc(std::size_t size);
COM_API void CoTaskMemFree(LPVOID memory);
