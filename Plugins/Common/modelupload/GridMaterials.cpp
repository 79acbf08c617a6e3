#include "GridMaterials.h"

#include "GeometryKeys.h"

void GridMaterials::add(Content content, Number material)
{
    m_materials[std::move(content)].numbers.push_back(material);
}

std::optional<GridMaterials::Number> GridMaterials::take(const Content &content)
{
    const auto found = m_materials.find(content);
    if (found == m_materials.end())
        return std::nullopt;
    Materials &materials = found->second;
    if (materials.taken == materials.numbers.size())
        return materials.numbers.front();
    return materials.numbers[materials.taken++];
}

std::size_t GridMaterials::ContentHash::operator()(const Content &content) const
{
    std::uint64_t combined = content.size();
    for (const std::uint32_t number : content)
        combined = (combined ^ number) * 0x9e3779b97f4a7c15ULL;
    return GeometryKeys::mixBits(combined);
}
