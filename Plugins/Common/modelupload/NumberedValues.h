#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A set of distinct values, each numbered from 1 in the order in which it was first added, so
// the numbers given to values and the order in which they are written always agree and the
// output does not depend on the hash layout. The values sit in one array and the look-up is an
// open-addressed array of numbers, at most three quarters full: a few bytes per value beyond the
// value itself, which keeps the tables of a large model small.
template<typename Value, typename Hash, typename Equal>
class NumberedValues final
{
public:
    using Number = std::uint32_t;
    static constexpr Number none = 0;

    // The value's number; a value not there yet is added with the next number.
    Number add(const Value &value)
    {
        if ((m_values.size() + 1) * 4 > m_slots.size() * 3)
            grow();
        std::size_t slot = Hash()(value) & mask();
        while (const Number number = m_slots[slot]) {
            if (Equal()(m_values[number - 1], value))
                return number;
            slot = (slot + 1) & mask();
        }
        m_values.push_back(value);
        m_slots[slot] = static_cast<Number>(m_values.size());
        return m_slots[slot];
    }

    // The value's number, or `none` when it was never added.
    Number numberOf(const Value &value) const
    {
        if (m_slots.empty())
            return none;
        for (std::size_t slot = Hash()(value) & mask(); const Number number = m_slots[slot];
             slot = (slot + 1) & mask()) {
            if (Equal()(m_values[number - 1], value))
                return number;
        }
        return none;
    }

    // The values in number order: the value numbered n is at n - 1.
    const std::vector<Value> &values() const { return m_values; }
    std::size_t size() const { return m_values.size(); }

    // Frees the look-up once every number has been given out; the values stay.
    void releaseLookup() { std::vector<Number>().swap(m_slots); }

private:
    std::size_t mask() const { return m_slots.size() - 1; }

    // Doubles the slots (at most three quarters of them are ever used) and places every number
    // anew.
    void grow()
    {
        m_slots.assign(m_slots.empty() ? 16 : m_slots.size() * 2, none);
        for (std::size_t index = 0; index < m_values.size(); ++index) {
            std::size_t slot = Hash()(m_values[index]) & mask();
            while (m_slots[slot] != none)
                slot = (slot + 1) & mask();
            m_slots[slot] = static_cast<Number>(index + 1);
        }
    }

    std::vector<Value> m_values;
    std::vector<Number> m_slots; // none: free; otherwise the number of the value there
};
