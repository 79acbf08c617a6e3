/*
 * Stores each distinct grid content once, seven bits a byte, and matches object grids back to grid
 * items. add encodes a content into the scratch buffer, finds through open-addressed slots the
 * chain of items with the same bytes, then either appends an item pointing at the stored bytes or
 * stores them in a block and starts a chain. take encodes the same way and moves the chain's
 * cursor one item on. decode and triangleCount read stored bytes back; releaseLookup keeps the
 * blocks, so pointers in earlier matches stay valid.
 */
#include "GridMaterials.h"

#include "GeometryKeys.h"

#include <algorithm>
#include <cstring>

namespace {

// Bytes per storage block: 64 KiB, or one grid's content when that is larger.
constexpr std::size_t blockBytes = 64 * 1024;

// Low seven bits come first and a byte with its top bit clear ends the number. Example: 0xAC 0x02
// gives 0x2C | 2 << 7 = 300. stored ends just past the number.
std::uint32_t readNumber(const std::uint8_t *&stored)
{
    std::uint32_t number = 0;
    for (int shift = 0;; shift += 7) {
        const std::uint8_t byte = *stored++;
        number |= std::uint32_t{byte & 0x7fu} << shift;
        if ((byte & 0x80) == 0)
            return number;
    }
}

void skipNumbers(const std::uint8_t *&stored, std::uint32_t count)
{
    // Each byte with its top bit clear ends one number, so counting those skips whole numbers; a
    // count of 0 moves nothing.
    for (std::uint32_t skipped = 0; skipped < count; ++stored)
        skipped += (*stored & 0x80) == 0;
}

} // namespace

void GridMaterials::decode(const std::uint8_t *stored, Content &content)
{
    content.clear();
    // Three lists, each after its count, then the triangle count and three numbers a triangle.
    for (int list = 0; list < 4; ++list) {
        const std::uint32_t count = readNumber(stored);
        content.push_back(count);
        for (std::uint32_t item = 0; item < (list < 3 ? count : 3 * count); ++item)
            content.push_back(readNumber(stored));
    }
}

std::uint32_t GridMaterials::triangleCount(const std::uint8_t *stored)
{
    for (int list = 0; list < 3; ++list)
        skipNumbers(stored, readNumber(stored));
    return readNumber(stored);
}

void GridMaterials::reserve(std::size_t itemCount)
{
    m_items.reserve(itemCount);
}

void GridMaterials::add(const Content &content, Number material)
{
    // Slots double before items pass half of them; slot heads are never more than items, so
    // probing always reaches a free slot. Example: the 9th item makes (8 + 1) * 2 = 18 > 16,
    // giving 32 slots.
    if ((m_items.size() + 1) * 2 > m_slots.size())
        growSlots();
    const std::size_t hash = encode(content);
    const auto index = static_cast<std::uint32_t>(m_items.size());
    const auto length = static_cast<std::uint32_t>(m_encoded.size());
    if (const std::uint32_t chain = findChain(hash)) {
        // Equal content stores no new bytes: the item reuses the head's pointer and is linked
        // after the chain's last item. Its zero lastEqual marks it as no head, so growSlots skips
        // it.
        m_items.push_back({m_items[chain - 1].content, length, hash, material, 0, 0, 0});
        Item &first = m_items[chain - 1];
        m_items[first.lastEqual - 1].nextEqual = index + 1;
        first.lastEqual = index + 1;
        return;
    }
    // A new head is both the chain's last item and the next to take, so the first take returns it.
    m_items.push_back({storeEncoded(), length, hash, material, 0, index + 1, index + 1});
    std::size_t slot = hash & (m_slots.size() - 1);
    while (m_slots[slot] != 0)
        slot = (slot + 1) & (m_slots.size() - 1);
    m_slots[slot] = index + 1;
}

std::optional<GridMaterials::Match> GridMaterials::take(const Content &content)
{
    const std::uint32_t chain = findChain(encode(content));
    if (chain == 0)
        return std::nullopt;
    Item &first = m_items[chain - 1];
    // A cursor of 0 means every item of the chain was taken. Example: chain A, B gives A, then B,
    // then A again.
    if (first.nextToTake == 0)
        return Match{first.content, first.material};
    const Item &taken = m_items[first.nextToTake - 1];
    first.nextToTake = taken.nextEqual;
    return Match{taken.content, taken.material};
}

void GridMaterials::releaseLookup()
{
    // Swapping with empty vectors frees their storage, which clear would keep; later finds return
    // 0 as the slots are empty.
    std::vector<Item>().swap(m_items);
    std::vector<std::uint32_t>().swap(m_slots);
    std::vector<std::uint8_t>().swap(m_encoded);
}

std::size_t GridMaterials::encode(const Content &content)
{
    m_encoded.clear();
    for (std::uint32_t number : content) {
        for (; number >= 0x80; number >>= 7)
            m_encoded.push_back(static_cast<std::uint8_t>(number | 0x80));
        m_encoded.push_back(static_cast<std::uint8_t>(number));
    }
    // Seeded with the byte length, mixed eight bytes at a time through memcpy, which avoids
    // unaligned reads, then byte by byte, then spread by mixBits.
    std::uint64_t combined = m_encoded.size();
    std::size_t at = 0;
    for (; at + 8 <= m_encoded.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, m_encoded.data() + at, sizeof word);
        combined = (combined ^ word) * 0x9e3779b97f4a7c15ULL;
    }
    for (; at < m_encoded.size(); ++at)
        combined = (combined ^ m_encoded[at]) * 0x9e3779b97f4a7c15ULL;
    return GeometryKeys::mixBits(combined);
}

std::uint32_t GridMaterials::findChain(std::size_t hash) const
{
    if (m_slots.empty())
        return 0;
    // The probe ends at the first free slot. Hash, length and bytes are all compared, so different
    // contents with equal hashes never match.
    for (std::size_t slot = hash & (m_slots.size() - 1); const std::uint32_t item = m_slots[slot];
         slot = (slot + 1) & (m_slots.size() - 1)) {
        const Item &candidate = m_items[item - 1];
        if (candidate.hash == hash && candidate.length == m_encoded.size() &&
            std::memcmp(candidate.content, m_encoded.data(), m_encoded.size()) == 0)
            return item;
    }
    return 0;
}

const std::uint8_t *GridMaterials::storeEncoded()
{
    // When the rest of the block is too small, it is left unused and a new block starts; a content
    // above 64 KiB gets a block of its own size.
    if (m_encoded.size() > m_blockFree) {
        const std::size_t size = std::max(blockBytes, m_encoded.size());
        m_blocks.push_back(std::make_unique<std::uint8_t[]>(size));
        m_blockSize = size;
        m_blockFree = size;
    }
    std::uint8_t *stored = m_blocks.back().get() + (m_blockSize - m_blockFree);
    std::copy(m_encoded.begin(), m_encoded.end(), stored);
    m_blockFree -= m_encoded.size();
    return stored;
}

void GridMaterials::growSlots()
{
    // Rebuilt from the stored hashes of chain heads only, so the scratch buffer is not needed.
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
