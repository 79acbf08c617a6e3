#pragma once

#include "ErrorCode.h"
#include "ModelInfo.h"
#include "WebServiceProxy.h"

#include "soapStub.h"

#include <boost/optional.hpp>

#include <functional>

// The service functions of the model upload. They run on pool threads, read the host model
// there through the request builders and return the error of the first failed call, or none.
// A host failure while reading the model ends the upload with an error of the host.
namespace WebService {

// Gives a new call handle each time; a handle serves one SOAP call.
using ProxyGetter = std::function<Proxy()>;

// Sends the project file and every described model object in one SetModelFile request.
boost::optional<ErrorCode> setModelFile(ModelInfo modelInfo, Proxy proxy);

// Sends the model's geometry in SetModelObj requests: the objects' faces in batches of 100, then
// the vertex block, then the material library.
boost::optional<ErrorCode> commitProjectAsObj(ModelInfo modelInfo, ProxyGetter getProxy);

// The three parts of the geometry upload. Each sends a model of its own with the ids and name of
// `request`'s model and only its part, which stays owned by `request`'s builder.
boost::optional<ErrorCode> commitProjectAsObj_Objects(_ns1__SetModelObj request,
                                                      ProxyGetter getProxy);
boost::optional<ErrorCode> commitProjectAsObj_GeometryMaps(_ns1__SetModelObj request,
                                                           ProxyGetter getProxy);
boost::optional<ErrorCode> commitProjectAsObj_Materials(_ns1__SetModelObj request,
                                                        ProxyGetter getProxy);

} // namespace WebService
