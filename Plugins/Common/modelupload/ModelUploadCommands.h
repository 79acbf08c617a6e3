#pragma once

#include "ErrorCode.h"
#include "ModelInfo.h"

#include <boost/optional.hpp>

#include <functional>

class QObject;

// The model upload commands of a command factory. They live beside the upload, above the
// property builders, so the factory's own library does not depend on them. Like the factory's
// commands, each returns a runnable that starts nothing until called; every call uploads the
// model as it is then, in the background, and hands the result to the callback in the thread of
// the context object. The factory must outlive the calls of the runnable.
namespace WebService {

class CommandFactory;

// Uploads the project file and the described model objects in one request.
std::function<void()> commitProject(CommandFactory &factory, ModelInfo modelInfo, QObject *context,
                                    std::function<void(boost::optional<ErrorCode>)> callback);

// Uploads the model's geometry as OBJ texts in several requests.
std::function<void()> commitProjectAsObj(CommandFactory &factory, ModelInfo modelInfo,
                                         QObject *context,
                                         std::function<void(boost::optional<ErrorCode>)> callback);

} // namespace WebService
