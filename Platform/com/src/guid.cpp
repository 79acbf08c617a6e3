/*
 * Creates random version-4 GUIDs, converts them to and from the 38-character braced text form, and
 * backs task memory with malloc and free. Every conversion goes through a sixteen-byte array in
 * text order. toBytes and fromBytes map between that array and the GUID fields, and
 * byteTextPositions maps each byte to its two hex digits in the text. CoCreateGuid fills the array
 * from a per-thread 64-bit Mersenne Twister. StringFromCLSID returns text from CoTaskMemAlloc,
 * which the caller releases with CoTaskMemFree.
 */
#include <objbase.h>

#include <cstdlib>
#include <random>

namespace {

// Text buffers hold this many characters plus one for the terminating zero.
constexpr int guidTextLength = 38; // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"

// Seeded once per thread from the system's entropy source.
std::mt19937_64 &threadRandomEngine()
{
    // thread_local gives each thread its own engine, seeded on that thread's first call, so no
    // lock is needed; six random_device draws feed the seed_seq.
    thread_local std::mt19937_64 engine{[] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }()};
    return engine;
}

// The sixteen bytes in text order, so that text and value convert in one loop.
void toBytes(const GUID &guid, std::uint8_t (&bytes)[16])
{
    // Data1 is split most significant byte first: for 0x12345678, i = 0 shifts by 24 to give 0x12
    // and i = 3 shifts by 0 to give 0x78. Data2 and Data3 follow the same rule at bytes 4-5 and
    // 6-7.
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<std::uint8_t>(guid.Data1 >> (24 - 8 * i));
    for (int i = 0; i < 2; ++i) {
        bytes[4 + i] = static_cast<std::uint8_t>(guid.Data2 >> (8 - 8 * i));
        bytes[6 + i] = static_cast<std::uint8_t>(guid.Data3 >> (8 - 8 * i));
    }
    for (int i = 0; i < 8; ++i)
        bytes[8 + i] = guid.Data4[i];
}

// The inverse of toBytes: each step shifts Data1 left by 8 and ors in the next byte, rebuilding it
// high byte first.
GUID fromBytes(const std::uint8_t (&bytes)[16])
{
    GUID guid{};
    for (int i = 0; i < 4; ++i)
        guid.Data1 = (guid.Data1 << 8) | bytes[i];
    guid.Data2 = static_cast<std::uint16_t>((bytes[4] << 8) | bytes[5]);
    guid.Data3 = static_cast<std::uint16_t>((bytes[6] << 8) | bytes[7]);
    for (int i = 0; i < 8; ++i)
        guid.Data4[i] = bytes[8 + i];
    return guid;
}

// Positions of the first hexadecimal digit of each byte in the braced text.
constexpr int byteTextPositions[16] = {1, 3, 5, 7, 10, 12, 15, 17, 20, 22, 25, 27, 29, 31, 33, 35};

// Indices of the four dashes in the 38-character text, counting the opening brace as index 0.
bool isDashPosition(int position)
{
    return position == 9 || position == 14 || position == 19 || position == 24;
}

// Gives 0 to 15 for a digit of either case, or -1 for any other character so the caller can reject
// the text.
int hexValue(OLECHAR digit)
{
    if (digit >= u'0' && digit <= u'9')
        return digit - u'0';
    if (digit >= u'a' && digit <= u'f')
        return digit - u'a' + 10;
    if (digit >= u'A' && digit <= u'F')
        return digit - u'A' + 10;
    return -1;
}

// Checks the length, the dashes and the braces but not the hex digits, which CLSIDFromString
// checks while parsing. It returns at the first zero, so a short string is never read past its
// terminator.
bool hasGuidLayout(LPCOLESTR text)
{
    for (int i = 0; i < guidTextLength; ++i) {
        if (text[i] == 0)
            return false;
        const bool expectedDash = isDashPosition(i);
        // A position must hold a dash exactly when it is a dash position, so both a misplaced dash
        // and a missing dash fail.
        if (expectedDash != (text[i] == u'-'))
            return false;
    }
    // The character after the closing brace must be the terminator, so longer text is rejected.
    return text[0] == u'{' && text[guidTextLength - 1] == u'}' && text[guidTextLength] == 0;
}

} // namespace

HRESULT CoCreateGuid(GUID *guid)
{
    if (!guid)
        return E_INVALIDARG;
    std::uint8_t bytes[16];
    std::mt19937_64 &engine = threadRandomEngine();
    // Two 64-bit draws fill the sixteen bytes, with the low byte of each draw first.
    for (int half = 0; half < 2; ++half) {
        const std::uint64_t value = engine();
        for (int i = 0; i < 8; ++i)
            bytes[half * 8 + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    // Byte 6 is the high byte of Data3, so its top nibble becomes 4. Byte 8 is Data4[0], whose top
    // two bits become binary 10.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4: random
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80); // the standard variant
    *guid = fromBytes(bytes);
    return S_OK;
}

HRESULT StringFromCLSID(REFCLSID clsid, LPOLESTR *text)
{
    if (!text)
        return E_INVALIDARG;
    static constexpr char16_t digits[] = u"0123456789ABCDEF";
    // One element is added beyond the text for the terminating zero.
    OLECHAR *const result =
        static_cast<OLECHAR *>(CoTaskMemAlloc((guidTextLength + 1) * sizeof(OLECHAR)));
    // On allocation failure the output pointer is set to null as well as returning the error.
    if (!result) {
        *text = nullptr;
        return E_OUTOFMEMORY;
    }
    std::uint8_t bytes[16];
    toBytes(clsid, bytes);
    // Non-dash slots start as spaces; the braces and the 32 hex digits below then overwrite every
    // one of them.
    for (int i = 0; i < guidTextLength; ++i)
        result[i] = isDashPosition(i) ? u'-' : u' ';
    result[0] = u'{';
    result[guidTextLength - 1] = u'}';
    result[guidTextLength] = 0;
    for (int i = 0; i < 16; ++i) {
        // Upper-case digits, high nibble first, so byte 0xA7 becomes the characters A and 7.
        result[byteTextPositions[i]] = digits[bytes[i] >> 4];
        result[byteTextPositions[i] + 1] = digits[bytes[i] & 0x0F];
    }
    *text = result;
    return S_OK;
}

HRESULT CLSIDFromString(LPCOLESTR text, CLSID *clsid)
{
    if (!text || !clsid)
        return E_INVALIDARG;
    if (!hasGuidLayout(text))
        return CO_E_CLASSSTRING;
    std::uint8_t bytes[16];
    for (int i = 0; i < 16; ++i) {
        // A non-hex character at any digit position ends the parse with CO_E_CLASSSTRING, and the
        // output GUID is left untouched.
        const int high = hexValue(text[byteTextPositions[i]]);
        const int low = hexValue(text[byteTextPositions[i] + 1]);
        if (high < 0 || low < 0)
            return CO_E_CLASSSTRING;
        // Digits 3 and F give 3 * 16 + 15 = 0x3F.
        bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    *clsid = fromBytes(bytes);
    return S_OK;
}

LPVOID CoTaskMemAlloc(std::size_t size)
{
    return std::malloc(size);
}

void CoTaskMemFree(LPVOID memory)
{
    std::free(memory);
}
