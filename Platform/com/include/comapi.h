#pragma once

// Every symbol of the COM layer is exported from its one shared library, whatever the
// visibility default of the module that includes these headers, so that the host and all
// plug-ins share one class registry, one allocator and one set of exception types.
#define COM_API __attribute__((visibility("default")))
