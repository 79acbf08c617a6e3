#pragma once

#include "PluginFunctors.h"

#include <comutil.h>

// A show-error functor that shows the text in an error message box of the host under `title`.
// A failing host call throws through the COM error handler.
ShowErrorFunctor makeShowErrorFunctor(_bstr_t title);
