#pragma once

#include <oaidl.h>

// The handler of failed host calls, installed with _set_com_error_handler: logs the failure at
// critical level and throws std::runtime_error with the host's description of it (the
// system's text for the code when the host gives none). Never returns.
[[noreturn]] void comErrorHandler(HRESULT result, IErrorInfo *errorInfo);
