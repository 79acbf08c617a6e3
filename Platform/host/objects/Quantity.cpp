/*
 * Wraps one quantity value together with the kind found from its id. The value is given back only
 * through the reader for that kind and only in the host's single unit for it. No unit conversion
 * happens; the stored number is returned as is.
 */
#include "Quantity.h"

#include <cmath>

namespace Host {

Quantity::Quantity(std::shared_ptr<HostSession> session, ObjectId servedObject, const QUuid &id,
                   std::optional<double> value)
    : HostObject(std::move(session), servedObject)
    , m_kind(quantityKind(id))
    , m_value(value)
{}

HRESULT Quantity::raw_HasValue(VARIANT_BOOL *result)
{
    return getValue<Tolvo::IQuantity>("IQuantity::HasValue", result,
                                      [this] { return m_value ? VARIANT_TRUE : VARIANT_FALSE; });
}

HRESULT Quantity::raw_AsLength(Tolvo::LengthUnit unit, double *result)
{
    return getValue<Tolvo::IQuantity>("IQuantity::AsLength", result, [&] {
        return valueAs(QuantityKind::Length, unit, Tolvo::LengthUnit_Meter);
    });
}

HRESULT Quantity::raw_AsArea(Tolvo::AreaUnit unit, double *result)
{
    return getValue<Tolvo::IQuantity>("IQuantity::AsArea", result, [&] {
        return valueAs(QuantityKind::Area, unit, Tolvo::AreaUnit_SquareMeter);
    });
}

HRESULT Quantity::raw_AsVolume(Tolvo::VolumeUnit unit, double *result)
{
    return getValue<Tolvo::IQuantity>("IQuantity::AsVolume", result, [&] {
        return valueAs(QuantityKind::Volume, unit, Tolvo::VolumeUnit_CubicMeter);
    });
}

HRESULT Quantity::raw_AsMass(Tolvo::MassUnit unit, double *result)
{
    return getValue<Tolvo::IQuantity>("IQuantity::AsMass", result, [&] {
        return valueAs(QuantityKind::Mass, unit, Tolvo::MassUnit_Kilogram);
    });
}

HRESULT Quantity::raw_AsCount(LONG *result)
{
    return getValue<Tolvo::IQuantity>("IQuantity::AsCount", result, [&] {
        // Count has no unit, so 0 is passed as both unit and base unit and the unit test always
        // passes. The value is rounded to the nearest whole number, with halves rounded away from
        // zero, so 2.5 gives 3.
        return static_cast<LONG>(std::lround(valueAs(QuantityKind::Count, 0, 0)));
    });
}

double Quantity::valueAs(QuantityKind kind, int unit, int baseUnit) const
{
    // Checks run in the order kind, unit, value. Reading an area through AsLength fails with
    // DISP_E_TYPEMISMATCH even when the value is missing.
    if (m_kind && *m_kind != kind)
        throw HostError(DISP_E_TYPEMISMATCH,
                        QStringLiteral("The quantity is not of the kind asked for"));
    // Any unit other than the base one is refused instead of converted.
    if (unit != baseUnit)
        throw HostError(E_INVALIDARG, QStringLiteral("Unknown unit %1").arg(unit));
    if (!m_value)
        throw HostError(E_UNEXPECTED, QStringLiteral("The quantity has no value"));
    return *m_value;
}

} // namespace Host
