#pragma once

#include "comapi.h"
#include "wtypes.h"

// Writes the text unchanged to the standard error stream (there is no debugger channel).
COM_API void OutputDebugStringA(LPCSTR text);
