/*
 * Builds the two material rows shared by the builders: a name row with no unit, and a density row
 * whose value stays a double, so the view shows it as a number.
 */
#include "MaterialRows.h"

#include "PropertyTexts.h"

#include <PluginFunctors.h>

namespace PropertyBuilder {

PropertyRecord materialRow(const QString &materialName)
{
    return {Texts::materialId, translate("property", "material"), materialName, QString()};
}

PropertyRecord densityRow(double density)
{
    return {QStringLiteral("Density"), translate("ObjectPropertyViewBuilder", "Density"),
            QVariant(density), Texts::densityUnit};
}

} // namespace PropertyBuilder
