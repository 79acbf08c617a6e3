#pragma once

#include <Tolvo.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <functional>

#include <boost/functional/hash.hpp>

// Keys of the geometry writer's tables. Components are compared bit for bit, so each distinct
// stored value is written once; hashing treats negative zero as zero (std::hash<float> does).
namespace GeometryKeys {

using Position = std::array<float, 3>;
using TextureCoordinate = std::array<float, 2>;
using Normal = std::array<float, 3>;

struct FloatsHash
{
    template<std::size_t Count>
    std::size_t operator()(const std::array<float, Count> &components) const
    {
        std::size_t seed = 0;
        for (const float component : components)
            boost::hash_combine(seed, std::hash<float>()(component));
        return seed;
    }
};

struct FloatsEqual
{
    template<std::size_t Count>
    bool operator()(const std::array<float, Count> &left,
                    const std::array<float, Count> &right) const
    {
        return std::memcmp(left.data(), right.data(), sizeof(float) * Count) == 0;
    }
};

struct ColorHash
{
    std::size_t operator()(const Tolvo::Color &color) const
    {
        std::size_t seed = 0;
        for (const std::uint16_t component : {color.red, color.green, color.blue, color.alpha})
            boost::hash_combine(seed, std::hash<std::uint16_t>()(component));
        return seed;
    }
};

struct ColorEqual
{
    bool operator()(const Tolvo::Color &left, const Tolvo::Color &right) const
    {
        return left.red == right.red && left.green == right.green && left.blue == right.blue &&
               left.alpha == right.alpha;
    }
};

} // namespace GeometryKeys
