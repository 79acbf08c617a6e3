/*
 * Turns a host quantity container into rows by walking the quantity table.
 */
#include "QuantityRows.h"

#include "QuantityDescriptor.h"

namespace PropertyBuilder {

void appendQuantityRows(const Tolvo::IQuantityContainerPtr &container, PropertyRecordList &rows)
{
    for (const QuantityDescriptor &descriptor : quantityDescriptors()) {
        if (!container->HasQuantity(descriptor.quantity))
            continue;
        const auto [hasValue, value] = descriptor.getter(container->Get(descriptor.quantity));
        // A held quantity without a value adds no row, so a container may yield fewer rows than
        // the quantities it holds.
        if (hasValue)
            rows.append({descriptor.id, descriptor.caption, QVariant(value), descriptor.unit});
    }
}

} // namespace PropertyBuilder
