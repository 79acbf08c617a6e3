#include "GridMaterials.h"

#include "GeometryKeys.h"

#include <algorithm>
#include <cstring>

namespace {

// Numbers per storage block: 16 KiB, or one grid's content when that is larger.
constexpr std::size_t blockNumbers = 4 * 1024;

std::size_t hashOf(const GridMaterials::Content &content)
{
    std::uint64_t combined = content.size();
    for (const std::uint32_t number : content)
        combined = (combined ^ number) * 0x9e3779b97f4a7c15ULL;
    return GeometryKeys::mixBits(combined);
}

// A stored content's length: the four counts say where it ends.
std::size_t lengthOf(const std::uint32_t *content)
{
    std::size_t at = 0;
    for (int list = 0; list < 3; ++list)
        at += 1 + content[at];
    return at + 1 + 3 * std::size_t{content[at]};
}

bool equal(const std::uint32_t *stored, const GridMaterials::Content &content)
{
    return lengthOf(stored) == content.size() &&
           std::memcmp(stored, content.data(), content.size() * sizeof(std::uint32_t)) == 0;
}

} // namespace

void GridMaterials::reserve(std::size_t itemCount)
{
    m_items.reserve(itemCount);
}

void GridMaterials::add(const Content &content, Number material)
{
    if ((m_items.size() + 1) * 2 > m_slots.size())
        growSlots();
    const std::size_t hash = hashOf(content);
    const auto index = static_cast<std::uint32_t>(m_items.size());
    if (const std::uint32_t chain = findChain(content, hash)) {
        m_items.push_back({m_items[chain - 1].content, hash, material, 0, 0, 0});
        Item &first = m_items[chain - 1];
        m_items[first.lastEqual - 1].nextEqual = index + 1;
        first.lastEqual = index + 1;
        return;
    }
    m_items.push_back({store(content), hash, material, 0, index + 1, index + 1});
    std::size_t slot = hash & (m_slots.size() - 1);
    while (m_slots[slot] != 0)
        slot = (slot + 1) & (m_slots.size() - 1);
    m_slots[slot] = index + 1;
}

std::optional<GridMaterials::Match> GridMaterials::take(const Content &content)
{
    const std::uint32_t chain = findChain(content, hashOf(content));
    if (chain == 0)
        return std::nullopt;
    Item &first = m_items[chain - 1];
    if (first.nextToTake == 0)
        return Match{first.content, first.material};
    const Item &taken = m_items[first.nextToTake - 1];
    first.nextToTake = taken.nextEqual;
    return Match{taken.content, taken.material};
}

void GridMaterials::releaseLookup()
{
    std::vector<Item>().swap(m_items);
    std::vector<std::uint32_t>().swap(m_slots);
}

std::uint32_t GridMaterials::findChain(const Content &content, std::size_t hash) const
{
    if (m_slots.empty())
        return 0;
    for (std::size_t slot = hash & (m_slots.size() - 1); const std::uint32_t item = m_slots[slot];
         slot = (slot + 1) & (m_slots.size() - 1)) {
        const Item &candidate = m_items[item - 1];
        if (candidate.hash == hash && equal(candidate.content, content))
            return item;
    }
    return 0;
}

const std::uint32_t *GridMaterials::store(const Content &content)
{
    if (content.size() > m_blockFree) {
        const std::size_t size = std::max(blockNumbers, content.size());
        m_blocks.push_back(std::make_unique<std::uint32_t[]>(size));
        m_blockSize = size;
        m_blockFree = size;
    }
    std::uint32_t *stored = m_blocks.back().get() + (m_blockSize - m_blockFree);
    std::copy(content.begin(), content.end(), stored);
    m_blockFree -= content.size();
    return stored;
}

void GridMaterials::growSlots()
{
    m_slots.assign(m_slots.empty() ? 16 : m_slots.size() * 2, 0);
    for (std::size_t index = 0; index < m_items.size(); ++index) {
        const Item &item = m_items[index];
        if (item.lastEqual == 0)
            continue; // not the first of its chain
        std::size_t slot = item.hash & (m_slots.size() - 1);
        while (m_slots[slot] != 0)
            slot = (slot + 1) & (m_slots.size() - 1);
        m_slots[slot] = static_cast<std::uint32_t>(index + 1);
    }
}
