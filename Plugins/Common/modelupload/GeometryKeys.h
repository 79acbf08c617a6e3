#pragma once

#include <Tolvo.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Keys of the geometry writer's tables. Components are compared bit for bit, so each distinct
// stored value is written once; hashing treats negative zero as zero.
namespace GeometryKeys {

using Position = std::array<float, 3>;
using TextureCoordinate = std::array<float, 2>;
using Normal = std::array<float, 3>;

// Spreads the bits of a combined key over the whole word, so that the low bits that pick a
// table slot depend on every component.
inline std::size_t mixBits(std::uint64_t bits)
{
    bits ^= bits >> 33;
    bits *= 0xff51afd7ed558ccdULL;
    bits ^= bits >> 33;
    bits *= 0xc4ceb9fe1a85ec53ULL;
    bits ^= bits >> 33;
    return static_cast<std::size_t>(bits);
}

struct FloatsHash
{
    template<std::size_t Count>
    std::size_t operator()(const std::array<float, Count> &components) const
    {
        std::uint64_t combined = 0;
        for (const float component : components) {
            std::uint32_t bits = 0;
            const float value = component == 0.0f ? 0.0f : component;
            std::memcpy(&bits, &value, sizeof bits);
            combined = (combined ^ bits) * 0x9e3779b97f4a7c15ULL;
        }
        return mixBits(combined);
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
        return mixBits(std::uint64_t{color.red} | std::uint64_t{color.green} << 16 |
                       std::uint64_t{color.blue} << 32 | std::uint64_t{color.alpha} << 48);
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
