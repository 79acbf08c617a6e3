// Serializer of the contract's text members (xsd__string, declared "extern" in the
// contract header so that soapcpp2 leaves it to us). It writes as the generated
// std::string writer does, except for the text itself: that goes out whole, NULs
// included, with only the characters that XML 1.0 allows (XmlText). It reads as the
// generated reader does, but frees the runtime's copy of the text as soon as it is in
// the std::string: the generated reader keeps that copy until the context is
// destroyed, which for a long reply holds a second copy of every text at the peak.
#include "XmlText.h"

#include "soapH.h"

namespace {

bool readText(struct soap *soap, std::string *value)
{
    char *const text = soap_string_in(soap, 1, 0, -1, nullptr);
    if (!text)
        return false;
    value->assign(text);
    // The text was the context's latest allocation, so this finds it at once.
    soap_dealloc(soap, text);
    return true;
}

} // namespace

int soap_out_xsd__string(struct soap *soap, const char *tag, int id, const std::string *value,
                         const char *type)
{
    if (value->empty())
        return (soap->mode & SOAP_C_NILSTRING) ? soap_element_null(soap, tag, id, type)
                                               : soap_element_empty(soap, tag, id, type);
    if (soap_element_begin_out(soap, tag, soap_embedded_id(soap, id, value, SOAP_TYPE_xsd__string),
                               type) ||
        XmlText::write(soap, *value) || soap_element_end_out(soap, tag))
        return soap->error;
    return SOAP_OK;
}

std::string *soap_in_xsd__string(struct soap *soap, const char *tag, std::string *value,
                                 const char *)
{
    if (soap_element_begin_in(soap, tag, 1, nullptr))
        return nullptr;
    if (!value)
        value = soap_new_xsd__string(soap, -1);
    if (soap->null && value)
        value->erase();
    if (soap->body && *soap->href != '#') {
        value = static_cast<std::string *>(
            soap_id_enter(soap, soap->id, value, SOAP_TYPE_xsd__string, sizeof(std::string),
                          soap->type, soap->arrayType, soap_instantiate, soap_fbase));
        if (value && !readText(soap, value))
            return nullptr;
    } else {
        value = static_cast<std::string *>(soap_id_forward(
            soap, soap->href,
            soap_id_enter(soap, soap->id, value, SOAP_TYPE_xsd__string, sizeof(std::string),
                          soap->type, soap->arrayType, soap_instantiate, soap_fbase),
            0, SOAP_TYPE_xsd__string, SOAP_TYPE_xsd__string, sizeof(std::string), 0, soap_finsert,
            nullptr));
    }
    if (soap->body && soap_element_end_in(soap, tag))
        return nullptr;
    return value;
}
