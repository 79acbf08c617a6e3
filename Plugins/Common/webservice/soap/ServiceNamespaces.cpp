// The one translation unit that defines the namespace table installed by the proxy
// and the service: SOAP 1.2 written, SOAP 1.1 and any XML Schema year accepted.
#include "CM_USCOREBIMSoapBinding.nsmap"
