#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

// The material of every grid of the model. The host lists each grid twice, once among the grid
// items with its material and once inside its exported object, as separate objects, so a grid
// is known by its content: its position, texture and normal numbers and its triangles. Grids of
// equal content (coincident geometry of several objects) are told apart by their order: the
// k-th object grid met with some content, going through the objects, meshes and grids from first
// to last, has the material of the k-th grid item with that content, since the host lists grid
// items in that same order.
class GridMaterials final
{
public:
    using Number = std::uint32_t;
    // A grid's content as numbers; see ExporterObj for its layout.
    using Content = std::vector<std::uint32_t>;

    // Records the material of the next grid item with this content.
    void add(Content content, Number material);
    // The material of the next object grid with this content. A content met more often than
    // grid items carry it keeps the first item's material; none when no item has it.
    std::optional<Number> take(const Content &content);

private:
    struct ContentHash
    {
        std::size_t operator()(const Content &content) const;
    };

    struct Materials
    {
        std::vector<Number> numbers;
        std::size_t taken = 0;
    };

    std::unordered_map<Content, Materials, ContentHash> m_materials;
};
