#pragma once

#include "ErrorCode.h"
#include "StandardsCatalog.h"
#include "WebServiceProxy.h"

#include <boost/optional.hpp>
#include <boost/variant.hpp>

#include <functional>
#include <memory>

// The service functions that load the standards catalogue; they run on pool threads.
namespace WebService {

// Loads the catalogue, then the recommended object types of its standards with a second handle
// from `proxyFunction`. Only the catalogue request decides the outcome.
boost::variant<std::shared_ptr<StandardsCatalog>, ErrorCode>
loadStandardsCatalog(std::function<Proxy()> proxyFunction);

// Adds the recommended object types that the service lists to the catalogue's items.
boost::optional<ErrorCode> loadRecommendedTypes(Proxy proxy,
                                                std::shared_ptr<StandardsCatalog> catalog);

} // namespace WebService
