/*
 * Orders by QString operator<, which compares UTF-16 code units, so the order is case-sensitive.
 */
#include "PropertyNameLess.h"

#include <QtProperty.h>

namespace PropertyView {

bool PropertyNameLess::operator()(const QtProperty *left, const QtProperty *right) const
{
    return left->propertyName() < right->propertyName();
}

} // namespace PropertyView
