/*
 * Runs a model change as an open operation that records the values it overwrites. Start adds an
 * entry with a fresh serial to the model's open operations, and Property::put_StringValue appends
 * replaced values to the last open entry. Apply drops the entry and keeps the changes. The
 * destructor, through discard, drops it and writes the recorded values back. m_serial links this
 * object to its entry and is 0 before Start and after Apply or discard.
 */
#include "Operation.h"

#include <algorithm>

namespace Host {
namespace {

// Takes the open operation of that serial out of the model; empty when it is not open.
std::optional<OpenOperation> takeOpenOperation(ModelData &data, std::uint64_t serial)
{
    // Any open operation can be taken, not only the last one, so operations may end in any order.
    const auto found = std::find_if(
        data.openOperations.begin(), data.openOperations.end(),
        [serial](const OpenOperation &operation) { return operation.serial == serial; });
    if (found == data.openOperations.end())
        return std::nullopt;
    OpenOperation operation = std::move(*found);
    data.openOperations.erase(found);
    return operation;
}

// Restores one recorded value. An old value is written back, a property that did not exist before
// is erased, and an object no longer in the model is passed over.
void putBack(ModelData &data, const ReplacedPropertyValue &replaced)
{
    for (ObjectData &object : data.objects) {
        if (object.id != replaced.object)
            continue;
        if (replaced.previous)
            object.properties[replaced.property] = *replaced.previous;
        else
            object.properties.erase(replaced.property);
        return;
    }
}

} // namespace

Operation::Operation(std::shared_ptr<HostSession> session, std::shared_ptr<BuildingModel> model)
    : ModelBoundObject(std::move(session), std::move(model))
{}

Operation::~Operation()
{
    discard();
}

HRESULT Operation::raw_Start()
{
    return call<Tolvo::IOperation>("IOperation::Start", [this] {
        // Start is allowed again after Apply or discard, since both reset m_serial to 0.
        if (m_serial != 0)
            throw HostError(E_UNEXPECTED, QStringLiteral("The operation is already started"));
        m_serial = model()->write([](ModelData &data) {
            // The first serial is 1, so 0 stays free to mean "not started".
            data.openOperations.push_back({++data.lastOperationSerial, {}});
            return data.lastOperationSerial;
        });
        return S_OK;
    });
}

HRESULT Operation::raw_Apply()
{
    return call<Tolvo::IOperation>("IOperation::Apply", [this] {
        // exchange clears the serial in the same step it reads it. A second Apply therefore
        // throws, and the later destructor does nothing.
        const std::uint64_t serial = m_serial.exchange(0);
        if (serial == 0)
            throw HostError(E_UNEXPECTED, QStringLiteral("The operation was not started"));
        // The changes stay; nothing is left to put back.
        model()->write([serial](ModelData &data) { takeOpenOperation(data, serial); });
        return S_OK;
    });
}

void Operation::discard()
{
    const std::uint64_t serial = m_serial.exchange(0);
    if (serial == 0)
        return;
    model()->write([serial](ModelData &data) {
        const std::optional<OpenOperation> operation = takeOpenOperation(data, serial);
        // If no entry has this serial, nothing is restored.
        if (!operation)
            return;
        // Values are put back newest first, so the oldest recorded value wins. A property changed
        // from A to B and then to C records A and B, and restoring B and then A leaves A.
        for (auto replaced = operation->replaced.rbegin(); replaced != operation->replaced.rend();
             ++replaced)
            putBack(data, *replaced);
    });
}

} // namespace Host
