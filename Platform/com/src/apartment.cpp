#include <objbase.h>

// The apartment each thread entered; only recorded, since every call of this layer works on
// any thread.
namespace {

struct ThreadApartment
{
    int initialisations = 0;
    DWORD model = COINIT_MULTITHREADED;
};

thread_local ThreadApartment threadApartment;

} // namespace

HRESULT CoInitializeEx(LPVOID /*reserved*/, DWORD coInit)
{
    const DWORD model = coInit & COINIT_APARTMENTTHREADED;
    if (threadApartment.initialisations > 0 && threadApartment.model != model)
        return RPC_E_CHANGED_MODE;
    threadApartment.model = model;
    return threadApartment.initialisations++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize()
{
    if (threadApartment.initialisations > 0)
        --threadApartment.initialisations;
}
