/*
 * Implements _bstr_t as a handle to a reference-counted Data block that owns one BSTR, so copies
 * of a _bstr_t share one string and only the last release frees it. Text comes in as UTF-8, as
 * wchar_t read as UTF-32, or as UTF-16, and is always stored as UTF-16. The UTF-8 and wide views
 * are built on first request and cached in the block under its mutex. Assignment and concatenation
 * switch to another block instead of editing a shared one, while GetBSTR, GetAddress, Attach and
 * Detach reach into or replace the owned BSTR. A null m_data and a block holding a null BSTR both
 * read as empty.
 */
#include "utfconversion.h"

#include <comutil.h>

#include <atomic>
#include <cstring>
#include <cwchar>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

// The string shared by the copies of one _bstr_t, with its conversions made on first use.
class _bstr_t::Data
{
public:
    explicit Data(BSTR owned) noexcept
        : m_bstr(owned)
    {}
    ~Data() { SysFreeString(m_bstr); }
    Data(const Data &) = delete;
    Data &operator=(const Data &) = delete;

    // Copies `length` UTF-16 units, embedded zeros included; an allocation failure is reported as
    // E_OUTOFMEMORY through _com_issue_error, which does not return normally.
    static Data *fromUtf16(const char16_t *text, std::size_t length)
    {
        BSTR copy = SysAllocStringLen(text, static_cast<UINT>(length));
        if (!copy)
            _com_issue_error(E_OUTOFMEMORY);
        return new Data(copy);
    }

    // The increment can be relaxed because a copy is only made from an object that already holds a
    // reference; the acq_rel decrement makes the last releaser see every earlier write before it
    // deletes.
    void addRef() noexcept { m_references.fetch_add(1, std::memory_order_relaxed); }
    bool releaseLast() noexcept
    {
        return m_references.fetch_sub(1, std::memory_order_acq_rel) == 1;
    }
    bool isShared() const noexcept { return m_references.load(std::memory_order_acquire) > 1; }

    BSTR &bstr() noexcept { return m_bstr; }
    std::size_t length() const noexcept { return SysStringLen(m_bstr); }

    // Converts once and caches the result, so later calls return the same pointer; it stays valid
    // while the block lives, and the cache is not rebuilt if the BSTR is later changed through
    // GetBSTR.
    const char *utf8()
    {
        if (!m_bstr)
            return nullptr;
        // The lock lets copies on different threads ask for the view at the same time without
        // building it twice.
        const std::lock_guard<std::mutex> lock(m_cacheMutex);
        if (!m_utf8)
            m_utf8 = std::make_unique<std::string>(UtfConversion::utf16ToUtf8(m_bstr, length()));
        return m_utf8->c_str();
    }

    const wchar_t *wide()
    {
        if (!m_bstr)
            return nullptr;
        const std::lock_guard<std::mutex> lock(m_cacheMutex);
        if (!m_wide)
            m_wide = std::make_unique<std::wstring>(UtfConversion::utf16ToUtf32(m_bstr, length()));
        return m_wide->c_str();
    }

private:
    // Starts at one for the _bstr_t that creates the block.
    std::atomic<int> m_references{1};
    BSTR m_bstr = nullptr;
    std::mutex m_cacheMutex;
    std::unique_ptr<std::string> m_utf8;
    std::unique_ptr<std::wstring> m_wide;
};

namespace {

std::size_t utf16Length(const OLECHAR *text)
{
    std::size_t length = 0;
    while (text[length] != 0)
        ++length;
    return length;
}

} // namespace

_bstr_t::_bstr_t(Data *data) noexcept
    : m_data(data)
{}

_bstr_t::_bstr_t(const _bstr_t &other) noexcept
    : m_data(other.m_data)
{
    if (m_data)
        m_data->addRef();
}

_bstr_t::_bstr_t(_bstr_t &&other) noexcept
    : m_data(std::exchange(other.m_data, nullptr))
{}

// A null pointer leaves m_data null, which is the empty state; an empty string still makes a block
// holding a zero-length BSTR.
_bstr_t::_bstr_t(const char *utf8)
{
    if (utf8) {
        const std::u16string text = UtfConversion::utf8ToUtf16(utf8, std::strlen(utf8));
        m_data = Data::fromUtf16(text.data(), text.size());
    }
}

_bstr_t::_bstr_t(const wchar_t *text)
{
    if (text) {
        const std::u16string utf16 = UtfConversion::utf32ToUtf16(text, std::wcslen(text));
        m_data = Data::fromUtf16(utf16.data(), utf16.size());
    }
}

_bstr_t::_bstr_t(const OLECHAR *text)
{
    if (text)
        m_data = Data::fromUtf16(text, utf16Length(text));
}

// With copy false the block takes ownership of `text`, even a null one, and frees it when the last
// copy goes; with copy true a null `text` leaves the object empty.
_bstr_t::_bstr_t(BSTR text, bool copy)
{
    if (copy) {
        if (text)
            m_data = Data::fromUtf16(text, SysStringLen(text));
    } else {
        m_data = new Data(text);
    }
}

_bstr_t::~_bstr_t()
{
    release();
}

void _bstr_t::release() noexcept
{
    if (m_data && m_data->releaseLast())
        delete m_data;
    m_data = nullptr;
}

_bstr_t &_bstr_t::operator=(const _bstr_t &other) noexcept
{
    // Comparing blocks rather than objects also covers self-assignment and two copies of one
    // string, where nothing needs to change.
    if (m_data != other.m_data) {
        if (other.m_data)
            other.m_data->addRef();
        release();
        m_data = other.m_data;
    }
    return *this;
}

_bstr_t &_bstr_t::operator=(_bstr_t &&other) noexcept
{
    if (this != &other) {
        release();
        m_data = std::exchange(other.m_data, nullptr);
    }
    return *this;
}

// Builds a temporary and move-assigns it, so a conversion that throws leaves this object
// unchanged.
_bstr_t &_bstr_t::operator=(const char *utf8)
{
    return *this = _bstr_t(utf8);
}

_bstr_t &_bstr_t::operator=(const wchar_t *text)
{
    return *this = _bstr_t(text);
}

_bstr_t &_bstr_t::operator=(const OLECHAR *text)
{
    return *this = _bstr_t(text);
}

_bstr_t &_bstr_t::operator+=(const _bstr_t &other)
{
    return *this = *this + other;
}

// When one side is empty, the other side is returned as a shared copy with no allocation; for
// example, "ab" + "" gives a _bstr_t sharing the block of "ab". Otherwise both stored lengths are
// used, so embedded zeros survive the join.
_bstr_t _bstr_t::operator+(const _bstr_t &other) const
{
    if (!m_data || !m_data->bstr())
        return other;
    if (!other.m_data || !other.m_data->bstr())
        return *this;
    std::u16string joined(m_data->bstr(), m_data->length());
    joined.append(other.m_data->bstr(), other.m_data->length());
    return _bstr_t(Data::fromUtf16(joined.data(), joined.size()));
}

_bstr_t operator+(const char *left, const _bstr_t &right)
{
    return _bstr_t(left) + right;
}

_bstr_t operator+(const wchar_t *left, const _bstr_t &right)
{
    return _bstr_t(left) + right;
}

// The pointer comes from the block's cache and stays valid while the block lives; it is null for
// the empty state.
_bstr_t::operator const char *() const
{
    return m_data ? m_data->utf8() : nullptr;
}

_bstr_t::operator const wchar_t *() const
{
    return m_data ? m_data->wide() : nullptr;
}

_bstr_t::operator const OLECHAR *() const noexcept
{
    return m_data ? m_data->bstr() : nullptr;
}

// Two empty values compare equal whether m_data is null or holds a null or zero-length BSTR, since
// length() is 0 in each case; memcmp runs only for a nonzero count, when both BSTRs exist.
bool _bstr_t::operator==(const _bstr_t &other) const noexcept
{
    const unsigned int count = length();
    if (count != other.length())
        return false;
    return count == 0 ||
           std::memcmp(m_data->bstr(), other.m_data->bstr(), count * sizeof(OLECHAR)) == 0;
}

bool _bstr_t::operator!=(const _bstr_t &other) const noexcept
{
    return !(*this == other);
}

bool _bstr_t::operator!() const noexcept
{
    return !m_data || !m_data->bstr();
}

unsigned int _bstr_t::length() const noexcept
{
    return m_data ? static_cast<unsigned int>(m_data->length()) : 0;
}

// Makes a block holding a null BSTR when the object is empty, so the reference always points into
// a block; writing through it changes the string for every copy sharing that block.
BSTR &_bstr_t::GetBSTR()
{
    if (!m_data)
        m_data = new Data(nullptr);
    return m_data->bstr();
}

// Drops this copy's share of the current string and hands out the slot of a fresh block, ready for
// an out-parameter whose stored BSTR this object then owns.
BSTR *_bstr_t::GetAddress()
{
    release();
    m_data = new Data(nullptr);
    return &m_data->bstr();
}

// With copy false the caller gets the shared BSTR without ownership; with copy true it gets a
// duplicate that it must free with SysFreeString.
BSTR _bstr_t::copy(bool copy) const
{
    if (!m_data || !m_data->bstr())
        return nullptr;
    if (!copy)
        return m_data->bstr();
    BSTR duplicate = SysAllocStringLen(m_data->bstr(), static_cast<UINT>(m_data->length()));
    if (!duplicate)
        _com_issue_error(E_OUTOFMEMORY);
    return duplicate;
}

void _bstr_t::Attach(BSTR text)
{
    release();
    m_data = new Data(text);
}

BSTR _bstr_t::Detach()
{
    if (!m_data)
        return nullptr;
    // Other copies keep the shared string; the caller gets one of its own.
    if (m_data->isShared()) {
        BSTR duplicate = copy(true);
        release();
        return duplicate;
    }
    // Nulling the slot first stops the block's destructor from freeing the BSTR that now belongs
    // to the caller.
    BSTR text = std::exchange(m_data->bstr(), nullptr);
    release();
    return text;
}
