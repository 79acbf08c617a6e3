/*
 * Turns the two model uploads into runnables for a command factory. Each call runs the upload on
 * the background task pool with copies of the model info and hands the optional error, through
 * deliverResult, to the callback in the context object's thread. commitProject takes one proxy
 * from the factory on the calling thread; commitProjectAsObj hands the upload a getter over its
 * own copy of the factory.
 */
#include "ModelUploadCommands.h"

#include "ModelUploadService.h"

#include <CommandFactory.h>
#include <PluginLog.h>
#include <ResultDelivery.h>

#include <memory>

namespace WebService {

namespace {

using UploadResult = boost::optional<ErrorCode>;

} // namespace

std::function<void()> commitProject(CommandFactory &factory, ModelInfo modelInfo, QObject *context,
                                    std::function<void(boost::optional<ErrorCode>)> callback)
{
    // The factory is captured by address, so each call reads the live factory; model info, context
    // and callback are copies kept for every call.
    return [factory = &factory, modelInfo, context, callback] {
        qCDebug(pluginVorinLog) << "Commiting tolvo project";
        // Read on the calling thread and copied into the task, so the background upload never
        // touches the factory.
        const Proxy proxy = factory->proxy();
        deliverResult<UploadResult>(runInBackground<UploadResult>(backgroundTaskPool(),
                                                                  [modelInfo, proxy] {
                                                                      return setModelFile(modelInfo,
                                                                                          proxy);
                                                                  }),
                                    context, callback);
    };
}

std::function<void()> commitProjectAsObj(CommandFactory &factory, ModelInfo modelInfo,
                                         QObject *context,
                                         std::function<void(boost::optional<ErrorCode>)> callback)
{
    return [factory = &factory, modelInfo, context, callback] {
        qCDebug(pluginVorinLog) << "Commit tolvo project as obj";
        // The upload takes a handle per request from the pool thread; it asks a copy of the
        // factory made here, so it never reads the factory while the GUI thread may change or
        // destroy it.
        const auto connection = std::make_shared<CommandFactory>(*factory);
        // The getter shares ownership of the copy, which lives while the background task holds
        // getProxy, even after this runnable returns.
        const ProxyGetter getProxy = [connection] { return connection->proxy(); };
        deliverResult<UploadResult>(
            runInBackground<UploadResult>(backgroundTaskPool(),
                                          [modelInfo, getProxy] {
                                              // The overload that takes a proxy getter; its
                                              // optional error is the result delivered to the
                                              // callback.
                                              return WebService::commitProjectAsObj(modelInfo,
                                                                                    getProxy);
                                          }),
            context, callback);
    };
}

} // namespace WebService
