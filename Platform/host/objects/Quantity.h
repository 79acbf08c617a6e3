#pragma once

#include "com/HostObject.h"
#include "model/ModelData.h"
#include "model/QuantityKinds.h"

#include <Tolvo.h>

#include <optional>

namespace Host {

// One computed quantity of a model object, read in the unit the caller asks for.
class Quantity final : public HostObject<Quantity, Tolvo::IQuantity>
{
public:
    Quantity(std::shared_ptr<HostSession> session, ObjectId servedObject, const QUuid &id,
             std::optional<double> value);

    HRESULT STDMETHODCALLTYPE raw_HasValue(VARIANT_BOOL *result) override;
    HRESULT STDMETHODCALLTYPE raw_AsLength(Tolvo::LengthUnit unit, double *result) override;
    HRESULT STDMETHODCALLTYPE raw_AsArea(Tolvo::AreaUnit unit, double *result) override;
    HRESULT STDMETHODCALLTYPE raw_AsVolume(Tolvo::VolumeUnit unit, double *result) override;
    HRESULT STDMETHODCALLTYPE raw_AsMass(Tolvo::MassUnit unit, double *result) override;
    HRESULT STDMETHODCALLTYPE raw_AsCount(LONG *result) override;

private:
    // The value for a reader of `kind` in the unit `unit` (the only unit the host offers for
    // that kind is `baseUnit`); throws HostError for a mismatch or a missing value.
    double valueAs(QuantityKind kind, int unit, int baseUnit) const;

    const std::optional<QuantityKind> m_kind;
    const std::optional<double> m_value;
};

} // namespace Host
