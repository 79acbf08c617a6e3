#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <unordered_map>
#include <utility>

// A hash table that lists its entries in the order in which their keys were first added, so the
// numbers given to entries and the order in which they are written always agree and the output
// does not depend on the hash layout. Each key is stored once: the index refers to the entries,
// which never move.
template<typename Key, typename ValueType, typename Hash, typename Equal>
class InsertionOrderedTable final
{
public:
    using Value = ValueType;
    using Entry = std::pair<Key, Value>;

    // Adds the entry unless the key is already there; the value of a present key stays.
    void insert(const Key &key, Value value)
    {
        if (m_index.count(std::cref(key)) != 0)
            return;
        m_entries.emplace_back(key, std::move(value));
        m_index.emplace(std::cref(m_entries.back().first), m_entries.size() - 1);
    }

    // The value of the key, or null.
    const Value *find(const Key &key) const
    {
        const auto found = m_index.find(std::cref(key));
        return found == m_index.end() ? nullptr : &m_entries[found->second].second;
    }

    const std::deque<Entry> &entries() const { return m_entries; }
    std::size_t size() const { return m_entries.size(); }

private:
    using KeyReference = std::reference_wrapper<const Key>;

    struct ReferenceHash
    {
        std::size_t operator()(const KeyReference &key) const { return Hash()(key.get()); }
    };

    struct ReferenceEqual
    {
        bool operator()(const KeyReference &left, const KeyReference &right) const
        {
            return Equal()(left.get(), right.get());
        }
    };

    std::deque<Entry> m_entries;
    std::unordered_map<KeyReference, std::size_t, ReferenceHash, ReferenceEqual> m_index;
};
