// Registration of forward references (the generated serializers are compiled with
// soap_id_forward renamed to vorin_soap_id_forward). A list item that carries an
// `id` or an `href` is registered for the list slot it will take, at the list's
// size, before the item is read; the runtime fills that slot once the reply has
// been received. When the item then fails to parse it is never appended, but the
// registration stays, and the generated copy-in writes list[index] without any
// check: past the end of the list, or through a null pointer when the list is
// empty. Here every list registration goes through a copy-in that first checks
// that its slot exists and still waits for it, and fails the reply otherwise.
#include "soapH.h"

#include <cstddef>
#include <vector>

// C linkage, as the runtime declares the function it stands in for.
extern "C" void *vorin_soap_id_forward(struct soap *soap, const char *href, void *target,
                                       size_t index, int itemType, int targetType, size_t size,
                                       unsigned int level,
                                       void (*insert)(struct soap *, int, int, void *, size_t,
                                                      const void *, void **),
                                       int (*isBaseType)(int, int));

namespace {

// How deep the runtime's registration of a list slot goes: the list holds pointers to
// the items.
constexpr unsigned int listSlotLevel = 1;

template<typename Item>
bool slotWaits(const void *list, size_t index)
{
    const auto &items = *static_cast<const std::vector<Item *> *>(list);
    return index < items.size() && items[index] == nullptr;
}

// Whether `index` is a slot of the list of type `listType` that the list reader left
// empty for a referenced item. False for a type that is not one of the contract's
// lists, so that a list added to the contract without a case here is refused rather
// than written blindly.
bool listSlotWaits(int listType, const void *list, size_t index)
{
    switch (listType) {
    case SOAP_TYPE_std__vectorTemplateOfPointerTons2__GR:
        return slotWaits<ns2__GR>(list, index);
    case SOAP_TYPE_std__vectorTemplateOfPointerTons2__RES:
        return slotWaits<ns2__RES>(list, index);
    case SOAP_TYPE_std__vectorTemplateOfPointerTons2__UOM:
        return slotWaits<ns2__UOM>(list, index);
    case SOAP_TYPE_std__vectorTemplateOfPointerTons2__WGP:
        return slotWaits<ns2__WGP>(list, index);
    case SOAP_TYPE_std__vectorTemplateOfPointerTons2__WP:
        return slotWaits<ns2__WP>(list, index);
    case SOAP_TYPE_std__vectorTemplateOfPointerTons2__WPR:
        return slotWaits<ns2__WPR>(list, index);
    case SOAP_TYPE_std__vectorTemplateOfPointerTons2__bimAttribute:
        return slotWaits<ns2__bimAttribute>(list, index);
    case SOAP_TYPE_std__vectorTemplateOfPointerTons2__bimDocument:
        return slotWaits<ns2__bimDocument>(list, index);
    case SOAP_TYPE_std__vectorTemplateOfPointerTons2__bimMaterial:
        return slotWaits<ns2__bimMaterial>(list, index);
    case SOAP_TYPE_std__vectorTemplateOfPointerTons2__bimObject:
        return slotWaits<ns2__bimObject>(list, index);
    case SOAP_TYPE_std__vectorTemplateOfPointerTons2__bimObjectGeometry:
        return slotWaits<ns2__bimObjectGeometry>(list, index);
    case SOAP_TYPE_std__vectorTemplateOfPointerTons2__bimRequest:
        return slotWaits<ns2__bimRequest>(list, index);
    case SOAP_TYPE_std__vectorTemplateOfPointerTons2__bimStandard:
        return slotWaits<ns2__bimStandard>(list, index);
    default:
        return false;
    }
}

// The copy-in of a list slot: the generated one, once the slot is known to be there.
// A slot that is gone, or already taken by another item, belongs to an item that
// failed to parse: the reply is refused with the runtime's error for a broken
// reference.
void insertIntoListSlot(struct soap *soap, int itemType, int listType, void *list, size_t index,
                        const void *item, void **smartPointer)
{
    if (!listSlotWaits(listType, list, index)) {
        soap->error = SOAP_HREF;
        return;
    }
    soap_finsert(soap, itemType, listType, list, index, item, smartPointer);
}

} // namespace

void *vorin_soap_id_forward(struct soap *soap, const char *href, void *target, size_t index,
                            int itemType, int targetType, size_t size, unsigned int level,
                            void (*insert)(struct soap *, int, int, void *, size_t, const void *,
                                           void **),
                            int (*isBaseType)(int, int))
{
    if (level == listSlotLevel && insert == soap_finsert)
        insert = insertIntoListSlot;
    return soap_id_forward(soap, href, target, index, itemType, targetType, size, level, insert,
                           isBaseType);
}
