#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The grids of the model's grid items with their materials. The host lists each grid twice,
// once among the grid items with its material and once inside its exported object, as separate
// objects, so a grid is known by its content: its position, texture and normal numbers and its
// triangles (see ExporterObj for the layout). Grids of equal content (coincident geometry of
// several objects) are told apart by their order: the k-th object grid met with some content,
// going through the objects, meshes and grids from first to last, has the material of the k-th
// grid item with that content, since the host lists grid items in that same order.
//
// Each distinct content is stored once, compactly (each number in as few bytes as it needs, seven
// bits a byte), in blocks that never move, so an object grid can keep pointing at the content it
// matched and write its faces from it.
class GridMaterials final
{
public:
    using Number = std::uint32_t;
    using Content = std::vector<std::uint32_t>;

    // An object grid's match: the stored content, equal to the grid's, and the material.
    struct Match
    {
        const std::uint8_t *content;
        Number material;
    };

    // The numbers of a stored content.
    static void decode(const std::uint8_t *stored, Content &content);
    // The triangle count of a stored content.
    static std::uint32_t triangleCount(const std::uint8_t *stored);

    // Makes room for the given number of grid items.
    void reserve(std::size_t itemCount);
    // Records the material of the next grid item with this content.
    void add(const Content &content, Number material);
    // The match of the next object grid with this content. A content met more often than grid
    // items carry it keeps the first item's material; none when no item has it.
    std::optional<Match> take(const Content &content);
    // Frees what only matching needs; the stored contents stay.
    void releaseLookup();

private:
    // One grid item; items of equal content form a chain from the first one, which the look-up
    // finds.
    struct Item
    {
        const std::uint8_t *content;
        std::uint32_t length; // bytes
        std::size_t hash;
        Number material;
        std::uint32_t nextEqual;  // index + 1 of the next item of equal content; 0: none
        std::uint32_t lastEqual;  // in the chain's first item: the last item of the chain
        std::uint32_t nextToTake; // in the chain's first item: index + 1 of the next to match
    };

    // Encodes the content into m_encoded and returns its hash.
    std::size_t encode(const Content &content);
    // The first item of the chain of the content in m_encoded, as index + 1; 0 when there is none.
    std::uint32_t findChain(std::size_t hash) const;
    const std::uint8_t *storeEncoded();
    void growSlots();

    std::vector<std::uint8_t> m_encoded; // the content being added or matched
    std::vector<std::unique_ptr<std::uint8_t[]>> m_blocks;
    std::size_t m_blockSize = 0; // bytes in the last block
    std::size_t m_blockFree = 0; // of them not used yet
    std::vector<Item> m_items;
    std::vector<std::uint32_t> m_slots; // index + 1 of a chain's first item; 0: free
};
