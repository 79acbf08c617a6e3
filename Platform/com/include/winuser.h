#pragma once

#include "comapi.h"
#include "wtypes.h"

// Index of the owner window for SetWindowLongPtrW; the only index this platform serves.
constexpr int GWLP_HWNDPARENT = -8;

// Makes `newValue` (a window handle) the owner of `window` when `index` is GWLP_HWNDPARENT.
// Returns the previous owner, or 0 on failure (unknown index, or no window bridge installed,
// see <hwndbridge.h>).
COM_API LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR newValue);

// The window's frame in screen coordinates; FALSE when the window cannot be resolved.
COM_API BOOL GetWindowRect(HWND window, LPRECT rect);
