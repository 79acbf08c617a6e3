/*
 * Builds request items whose contract pointers refer to the item's own strings. Both constructors
 * end by repointing them, so pointers copied from another item's base never survive.
 */
#include "BimRequestDataItem.h"

BimRequestDataItem::BimRequestDataItem(std::string name, std::string value, std::string id)
    : m_name(std::move(name))
    , m_value(std::move(value))
    , m_id(std::move(id))
{
    pointAtOwnTexts();
}

BimRequestDataItem::BimRequestDataItem(const BimRequestDataItem &other)
    : ns2__bimRequest(other)
    , m_name(other.m_name)
    , m_value(other.m_value)
    , m_id(other.m_id)
{
    pointAtOwnTexts();
}

void BimRequestDataItem::pointAtOwnTexts()
{
    ParamName = &m_name;
    ParamValue = &m_value;
    ParamId = &m_id;
    ParamMaterialId = nullptr;
}
