#pragma once

#include <hwndbridge.h>

// Window handles of this host are widgets' native ids: owning a window makes it a transient
// child, known as such to the window system at once, and a window's rectangle is its frame on
// the screen.
HwndBridge qtWindowBridge();
