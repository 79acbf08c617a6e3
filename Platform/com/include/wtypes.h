#pragma once

#include <cstddef>
#include <cstdint>

// Basic types of the platform, with the widths the platform gives them.
using HRESULT = std::int32_t;
using SCODE = std::int32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using SHORT = short;
using USHORT = unsigned short;
using DWORD = std::uint32_t;
using WORD = std::uint16_t;
using BYTE = std::uint8_t;
using CHAR = char;
using BOOL = int;
using INT = int;
using UINT = unsigned int;
using FLOAT = float;
using DOUBLE = double;
using LCID = DWORD;
using DISPID = LONG;
using VARIANT_BOOL = short;
using DATE = double;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using LPVOID = void *;
using LPCSTR = const char *;
using LPSTR = char *;
using TCHAR = char;
using LPCTSTR = const char *;

// Host strings are UTF-16 whatever the width of wchar_t.
using OLECHAR = char16_t;
using LPOLESTR = OLECHAR *;
using LPCOLESTR = const OLECHAR *;
using BSTR = OLECHAR *;

constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Calling conventions do not exist on this platform.
#define STDMETHODCALLTYPE
#define __stdcall

// An opaque, pointer-sized window handle.
struct HWND__;
using HWND = HWND__ *;

struct RECT
{
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};
using LPRECT = RECT *;
