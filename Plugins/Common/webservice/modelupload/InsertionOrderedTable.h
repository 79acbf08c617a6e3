#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

// A hash table that lists its entries in the order in which their keys were first added, so the
// numbers given to entries and the order in which they are written always agree and the output
// does not depend on the hash layout.
template<typename Key, typename ValueType, typename Hash, typename Equal>
class InsertionOrderedTable final
{
public:
    using Value = ValueType;
    using Entry = std::pair<Key, Value>;

    // Adds the entry unless the key is already there; the value of a present key stays.
    void insert(const Key &key, Value value)
    {
        if (m_positions.count(key) != 0)
            return;
        m_positions.emplace(key, m_entries.size());
        m_entries.emplace_back(key, std::move(value));
    }

    // The value of the key, or null.
    const Value *find(const Key &key) const
    {
        const auto found = m_positions.find(key);
        return found == m_positions.end() ? nullptr : &m_entries[found->second].second;
    }

    const std::vector<Entry> &entries() const { return m_entries; }
    std::size_t size() const { return m_entries.size(); }

private:
    std::unordered_map<Key, std::size_t, Hash, Equal> m_positions;
    std::vector<Entry> m_entries;
};
