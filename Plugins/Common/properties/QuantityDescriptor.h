#pragma once

#include <Tolvo.h>

#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace PropertyBuilder {

// One quantity that the plug-in reads from the host, with the row it becomes.
struct QuantityDescriptor
{
    // Reads the quantity's number; false when the host has no value for it.
    using Getter = std::function<std::pair<bool, double>(Tolvo::IQuantityPtr)>;

    GUID quantity; // the host's quantity id
    QString id;
    QString caption;
    QString unit;
    Getter getter;
};

// The quantities in the order the plug-in shows them. Built on the first call (captions
// translated then) and never changed after, so any thread may read it.
const std::vector<QuantityDescriptor> &quantityDescriptors();

} // namespace PropertyBuilder
