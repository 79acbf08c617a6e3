#include <oleauto.h>

#include <cstdlib>
#include <cstring>
#include <limits>

// A BSTR points just past a 32-bit byte count and is followed by one zero character, so
// it reads as a C string while its length still counts embedded zeros. The prefix is padded
// to the alignment of the allocation so the characters stay aligned.
namespace {

constexpr std::size_t prefixSize = alignof(std::max_align_t);

std::uint32_t *byteCountOf(BSTR text)
{
    return reinterpret_cast<std::uint32_t *>(reinterpret_cast<char *>(text) -
                                             sizeof(std::uint32_t));
}

void *blockOf(BSTR text)
{
    return reinterpret_cast<char *>(text) - prefixSize;
}

} // namespace

BSTR SysAllocString(const OLECHAR *text)
{
    if (!text)
        return nullptr;
    UINT length = 0;
    while (text[length] != 0)
        ++length;
    return SysAllocStringLen(text, length);
}

BSTR SysAllocStringLen(const OLECHAR *text, UINT length)
{
    constexpr std::size_t maxLength =
        (std::numeric_limits<std::uint32_t>::max() - prefixSize) / sizeof(OLECHAR) - 1;
    if (length > maxLength)
        return nullptr;
    const std::size_t byteCount = std::size_t{length} * sizeof(OLECHAR);
    char *const block = static_cast<char *>(std::malloc(prefixSize + byteCount + sizeof(OLECHAR)));
    if (!block)
        return nullptr;
    BSTR result = reinterpret_cast<BSTR>(block + prefixSize);
    *byteCountOf(result) = static_cast<std::uint32_t>(byteCount);
    if (text)
        std::memcpy(result, text, byteCount);
    else
        std::memset(result, 0, byteCount);
    result[length] = 0;
    return result;
}

void SysFreeString(BSTR text)
{
    if (text)
        std::free(blockOf(text));
}

UINT SysStringLen(BSTR text)
{
    return text ? *byteCountOf(text) / sizeof(OLECHAR) : 0;
}

UINT SysStringByteLen(BSTR text)
{
    return text ? *byteCountOf(text) : 0;
}
