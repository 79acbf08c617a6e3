#pragma once

#include "comapi.h"
#include "wtypes.h"

#include <functional>

// Windows are toolkit widgets here; the application that owns them tells the COM layer how
// an HWND (the widget's native id) is owned and measured. Without a bridge the window
// functions fail as they do for an invalid handle.
struct HwndBridge
{
    // Makes `owner` the owner of `window`; returns the previous owner (null when none) or
    // null on failure.
    std::function<HWND(HWND window, HWND owner)> setOwner;
    // Fills `rect` with the window's frame in screen coordinates; false when unknown.
    std::function<bool(HWND window, RECT *rect)> windowRect;
};

// Installs the bridge for the whole process, replacing any earlier one; an empty bridge
// removes it. Safe from any thread.
COM_API void setHwndBridge(HwndBridge bridge);
