#pragma once

#include "soapStub.h"

#include <string>

// One name / value / id item of a request. The item owns its texts and points the contract's
// members at them; the material id stays null and goes out as a nil element.
class BimRequestDataItem final : public ns2__bimRequest
{
public:
    BimRequestDataItem(std::string name, std::string value, std::string id);
    // A copy points at its own texts, never at those of the item it was copied from.
    BimRequestDataItem(const BimRequestDataItem &other);
    BimRequestDataItem &operator=(const BimRequestDataItem &) = delete;
    ~BimRequestDataItem() override = default;

private:
    void pointAtOwnTexts();

    std::string m_name;
    std::string m_value;
    std::string m_id;
};
