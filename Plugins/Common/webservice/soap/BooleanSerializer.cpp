// Serializer of the contract's one boolean (xsd__boolean, declared "extern" in the
// contract header so that soapcpp2 leaves it to us). It writes "true" or "false"
// and reads "false", "true", 0 or 1; an element written as a single empty tag keeps
// the value false, while an element with start and end tag but no text is not a
// boolean and fails with SOAP_TYPE, as any other text does.
#include "soapH.h"

#include <cstring>

namespace {

const char *const falseText = "false";
const char *const trueText = "true";

bool typeIsBoolean(struct soap *soap, const char *expectedType)
{
    return !*soap->type || !soap_match_tag(soap, soap->type, expectedType) ||
           !soap_match_tag(soap, soap->type, ":boolean");
}

} // namespace

void soap_default_xsd__boolean(struct soap *, bool *value)
{
    *value = false;
}

const char *soap_xsd__boolean2s(struct soap *, bool value)
{
    return value ? trueText : falseText;
}

int soap_out_xsd__boolean(struct soap *soap, const char *tag, int id, const bool *value,
                          const char *type)
{
    if (soap_element_begin_out(soap, tag, soap_embedded_id(soap, id, value, SOAP_TYPE_xsd__boolean),
                               type) ||
        soap_send(soap, soap_xsd__boolean2s(soap, *value)))
        return soap->error;
    return soap_element_end_out(soap, tag);
}

int soap_s2xsd__boolean(struct soap *soap, const char *text, bool *value)
{
    if (!text)
        return soap->error;
    if (!std::strcmp(text, falseText)) {
        *value = false;
        return SOAP_OK;
    }
    if (!std::strcmp(text, trueText)) {
        *value = true;
        return SOAP_OK;
    }
    long number = 0;
    if (!*text || soap_s2long(soap, text, &number) || number < 0 || number > 1)
        return soap->error = SOAP_TYPE;
    *value = number == 1;
    return SOAP_OK;
}

bool *soap_in_xsd__boolean(struct soap *soap, const char *tag, bool *value, const char *type)
{
    if (soap_element_begin_in(soap, tag, 0, nullptr))
        return nullptr;
    if (!typeIsBoolean(soap, type)) {
        soap->error = SOAP_TYPE;
        return nullptr;
    }
    // Without a target (an element read on its own, such as one that a reference names), the
    // value is made here with its default: the runtime would leave the memory it allocates
    // unset, and an empty element keeps the value as it is.
    if (!value && !(value = soap_new_xsd__boolean(soap, -1)))
        return nullptr;
    value = static_cast<bool *>(soap_id_enter(soap, soap->id, value, SOAP_TYPE_xsd__boolean,
                                              sizeof(bool), nullptr, nullptr, nullptr, nullptr));
    if (!value)
        return nullptr;
    if (soap->body && *soap->href != '#') {
        if (soap_s2xsd__boolean(soap, soap_value(soap), value) || soap_element_end_in(soap, tag))
            return nullptr;
        return value;
    }
    value = static_cast<bool *>(soap_id_forward(soap, soap->href, value, 0, SOAP_TYPE_xsd__boolean,
                                                SOAP_TYPE_xsd__boolean, sizeof(bool), 0, nullptr,
                                                nullptr));
    if (soap->body && soap_element_end_in(soap, tag))
        return nullptr;
    return value;
}
