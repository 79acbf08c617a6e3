#pragma once

#include <utility>

namespace Host {

// A counted reference to one of the host's own COM objects, by its concrete class, so the host
// can reach its implementation (fire events, read state) while plug-ins hold interface pointers.
template<class Object>
class ComRef final
{
public:
    ComRef() = default;
    // Takes over a reference the caller already holds.
    static ComRef adopt(Object *object)
    {
        ComRef ref;
        ref.m_object = object;
        return ref;
    }
    ComRef(const ComRef &other)
        : m_object(other.m_object)
    {
        if (m_object)
            m_object->AddRef();
    }
    ComRef(ComRef &&other) noexcept
        : m_object(std::exchange(other.m_object, nullptr))
    {}
    ComRef &operator=(ComRef other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }
    ~ComRef()
    {
        if (m_object)
            m_object->Release();
    }

    Object *get() const { return m_object; }
    Object *operator->() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    Object *m_object = nullptr;
};

} // namespace Host
