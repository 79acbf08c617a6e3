#pragma once

class QtProperty;

namespace PropertyView {

// Orders properties by name, so that a set of them shows one row per name.
struct PropertyNameLess
{
    bool operator()(const QtProperty *left, const QtProperty *right) const;
};

} // namespace PropertyView
