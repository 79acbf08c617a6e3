/*
 * Routes two window calls to hooks installed with setHwndBridge. With no hook installed they
 * return 0 or FALSE. The mutex guards the bridge only while it is read or replaced.
 */
#include <hwndbridge.h>
#include <winuser.h>

#include <mutex>

namespace {

std::mutex bridgeMutex;
HwndBridge installedBridge;

// A copy, so the hooks run without the lock and may call back into this layer.
HwndBridge currentBridge()
{
    const std::lock_guard<std::mutex> lock(bridgeMutex);
    return installedBridge;
}

} // namespace

void setHwndBridge(HwndBridge bridge)
{
    const std::lock_guard<std::mutex> lock(bridgeMutex);
    installedBridge = std::move(bridge);
}

LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR newValue)
{
    const HwndBridge bridge = currentBridge();
    // Any index other than GWLP_HWNDPARENT returns 0. Otherwise the window that setOwner returns
    // becomes the result.
    if (index != GWLP_HWNDPARENT || !window || !bridge.setOwner)
        return 0;
    return reinterpret_cast<LONG_PTR>(bridge.setOwner(window, reinterpret_cast<HWND>(newValue)));
}

BOOL GetWindowRect(HWND window, LPRECT rect)
{
    const HwndBridge bridge = currentBridge();
    if (!window || !rect || !bridge.windowRect)
        return FALSE;
    return bridge.windowRect(window, rect) ? TRUE : FALSE;
}
