/*
 * Appends reinforcement rows for an object: first a mass row and a count row for each
 * reinforcement unit usage, then a mass row and a length row for each rebar usage, each captioned
 * with its style's name. Style names come from the project's style manager. A usage whose style id
 * the manager lacks is logged, and the rows end at that point. Failing host calls are not caught
 * here.
 */
#include "ReinforcementRows.h"

#include "PropertyTexts.h"

#include <HostApplication.h>
#include <HostStrings.h>
#include <PluginFunctors.h>
#include <PluginLog.h>

namespace PropertyBuilder {
namespace {

// These are the host quantity ids read from each usage's container; the mass id serves both unit
// usages and rebar usages.
constexpr GUID reinforcementMassQuantity = {
    0xF1F263AF, 0x3A0F, 0x490C, {0x89, 0x46, 0x7E, 0x1F, 0xCE, 0x32, 0x81, 0x79}};
constexpr GUID reinforcementUnitCountQuantity = {
    0x91ACC5E5, 0xC678, 0x4224, {0xAA, 0x1D, 0xF5, 0x69, 0xA9, 0xE5, 0xEC, 0xBF}};
constexpr GUID rebarLengthQuantity = {
    0x198FF2A0, 0x1C0E, 0x4808, {0x89, 0x45, 0x73, 0x4F, 0x6F, 0x83, 0xDC, 0xE7}};

// The caption names the style, since every reinforcement row shares one id.
PropertyRecord row(const char *captionKey, const QString &styleName, QVariant value,
                   const QString &unit)
{
    // Every row shares reinforcementId, so the caption tells rows apart: the translated key, a
    // space, then the style name. Key rebarMass with style B500 gives the rebarMass translation
    // followed by " B500".
    return {Texts::reinforcementId,
            translate("ObjectPropertyViewBuidler", captionKey) + QLatin1Char(' ') + styleName,
            std::move(value), unit};
}

// False when a usage names a style the project lacks: the rows end there.
bool appendUnitRows(const Tolvo::IReinforcementUnitUsageCollectionPtr &usages,
                    const Tolvo::IReinforcementUnitStyleManagerPtr &styles,
                    PropertyRecordList &rows)
{
    const LONG count = usages->GetCount();
    for (LONG index = 0; index < count; ++index) {
        const Tolvo::IReinforcementUnitUsagePtr usage = usages->Get(index);
        const LONG styleId = usage->GetStyleId();
        // Returning false makes appendReinforcementRows skip all rebar rows as well; rows from
        // earlier usages stay in the list.
        if (!styles->HasUnitStyle(styleId)) {
            qCCritical(pluginVorinLog, "Invalid reinforcement unit style id");
            return false;
        }
        const QString styleName = toQString(styles->GetUnitStyle(styleId)->GetName().GetBSTR());
        const Tolvo::IQuantityContainerPtr quantities = usage->GetQuantities();
        const double mass =
            quantities->Get(reinforcementMassQuantity)->AsMass(Tolvo::MassUnit_Kilogram);
        rows.append(row("reinforcementUnitMass", styleName, mass, Texts::kilogramUnit));
        // The count is kept as an int, so this row's QVariant holds an int, as PropertyRecord
        // describes for reinforcement counts.
        const int unitCount = quantities->Get(reinforcementUnitCountQuantity)->AsCount();
        rows.append(row("reinforcementUnitCount", styleName, unitCount, Texts::quantityUnit));
    }
    return true;
}

void appendRebarRows(const Tolvo::IRebarUsageCollectionPtr &usages,
                     const Tolvo::IReinforcementUnitStyleManagerPtr &styles,
                     PropertyRecordList &rows)
{
    const LONG count = usages->GetCount();
    for (LONG index = 0; index < count; ++index) {
        const Tolvo::IRebarUsagePtr usage = usages->Get(index);
        const LONG styleId = usage->GetStyleId();
        // This returns without a flag because nothing follows the rebar rows; rows from earlier
        // rebar usages stay.
        if (!styles->HasRebarStyle(styleId)) {
            qCCritical(pluginVorinLog, "Invalid rebar style id");
            return;
        }
        const QString styleName = toQString(styles->GetRebarStyle(styleId)->GetName().GetBSTR());
        const Tolvo::IQuantityContainerPtr quantities = usage->GetQuantities();
        const double mass =
            quantities->Get(reinforcementMassQuantity)->AsMass(Tolvo::MassUnit_Kilogram);
        rows.append(row("rebarMass", styleName, mass, Texts::kilogramUnit));
        const double length =
            quantities->Get(rebarLengthQuantity)->AsLength(Tolvo::LengthUnit_Meter);
        rows.append(row("rebarLength", styleName, length, Texts::meterUnit));
    }
}

} // namespace

void appendReinforcementRows(const Tolvo::IModelObjectPtr &object, PropertyRecordList &rows)
{
    const Tolvo::IObjectReinforcementPtr reinforcement(object);
    if (!reinforcement)
        return;
    // The style manager is fetched once from the current project and shared by both loops to turn
    // style ids into names.
    const Tolvo::IReinforcementUnitStyleManagerPtr styles =
        hostApplication()->GetProject()->GetReinforcementUnitStyleManager();
    if (!styles) {
        qCCritical(pluginVorinLog, "Failed to get Reinforcement Unit Style Manager");
        return;
    }
    // A null collection skips its part, and unit rows always come before rebar rows.
    if (const auto units = reinforcement->GetReinforcementUnitUsages()) {
        if (!appendUnitRows(units, styles, rows))
            return;
    }
    if (const auto rebars = reinforcement->GetRebarUsages())
        appendRebarRows(rebars, styles, rows);
}

} // namespace PropertyBuilder
