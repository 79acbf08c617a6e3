#pragma once

// The symbols of the COM runtime are exported from its one shared library, whatever the
// visibility default of the module that includes these headers, so that the host and all
// plug-ins share one class registry, one allocator and the thread's error info.
#define COM_API __attribute__((visibility("default")))

// The compiler support (the handler of failed calls, _com_error, _bstr_t, _variant_t) is linked
// into each module and kept inside it, so a handler installed by one module never serves the
// calls of another, nor outlives the module that installed it.
#define COM_SUPPORT_API __attribute__((visibility("hidden")))
