#include "ModelUploadService.h"

#include "PercentProgress.h"
#include "ProjectFileText.h"
#include "SetModelFileRequestBuilder.h"
#include "SetModelObjRequestBuilder.h"

#include <LogText.h>
#include <PluginLog.h>
#include <ServiceCheckFailure.h>

#include "soapCM_USCOREBIMSoapBindingProxy.h"

#include <QMutexLocker>

#include <algorithm>
#include <cstdint>
#include <exception>

namespace WebService {

namespace {

const char *const setModelObjExpression = "err = proxy.ptr->SetModelObj(&req, resp) == 0 ";

// Objects per SetModelObj request of the objects step.
constexpr std::size_t objectBatchSize = 100;

// A failure of the host while the model is read: the upload stops before anything is sent. The
// host's text goes to the user as it is, to the log on one line.
ErrorCode hostFailure(const std::exception &failure)
{
    const QString text = LogText::bounded(QString::fromUtf8(failure.what()));
    qCWarning(pluginVorinLog).noquote()
        << "Model upload stopped, the host model could not be read:" << LogText::oneLine(text);
    return ErrorCode{
        ErrorCode::GeneralFailure, ErrorCode::Host, {{ErrorCode::descriptionKey, text}}};
}

// A project file that cannot be sent whole: nothing is sent, rather than the model without it.
// The text names the host's file path.
ErrorCode fileFailure(const ProjectFileText::NotSendable &failure)
{
    const QString text = LogText::bounded(QString::fromUtf8(failure.what()));
    qCWarning(pluginVorinLog).noquote() << LogText::oneLine(text);
    return ErrorCode{
        ErrorCode::GeneralFailure, ErrorCode::Plugin, {{ErrorCode::descriptionKey, text}}};
}

// A model of a step's own: the driver's ids and name, no parts yet.
ns2__bimModelObj stepModel(const _ns1__SetModelObj &request)
{
    ns2__bimModelObj model;
    model.Id = request.bimModelObj->Id;
    model.Name = request.bimModelObj->Name;
    model.IdProjectZ9 = request.bimModelObj->IdProjectZ9;
    return model;
}

int sendModelObj(const Proxy &proxy, ns2__bimModelObj &model)
{
    _ns1__SetModelObj request;
    request.bimModelObj = &model;
    _ns1__SetModelObjResponse response;
    return proxy.ptr->SetModelObj(&request, response);
}

// Sends a step's model whole, holding the calls' mutex from before the model is made.
boost::optional<ErrorCode> sendPart(const _ns1__SetModelObj &request, const ProxyGetter &getProxy,
                                    const std::function<void(ns2__bimModelObj &)> &setPart,
                                    const char *operation, int line, const char *finished)
{
    const Proxy proxy = getProxy();
    const QMutexLocker lock(proxy.mutex);
    ns2__bimModelObj model = stepModel(request);
    setPart(model);
    if (const int err = sendModelObj(proxy, model))
        return failedServiceCall(*proxy.ptr, err, setModelObjExpression, "Error", operation, line);
    qCDebug(pluginVorinLog) << finished;
    return boost::none;
}

} // namespace

boost::optional<ErrorCode> setModelFile(ModelInfo modelInfo, Proxy proxy)
{
    std::unique_ptr<ISetModelFileRequestBuilder> builder;
    _ns1__SetModelFile req;
    try {
        builder = createSetModelFileRequestBuilder(std::move(modelInfo));
        req = builder->build();
    } catch (const ProjectFileText::NotSendable &failure) {
        return fileFailure(failure);
    } catch (const std::exception &failure) {
        return hostFailure(failure);
    }
    _ns1__SetModelFileResponse resp;
    const QMutexLocker lock(proxy.mutex);
    if (const int err = proxy.ptr->SetModelFile(&req, resp))
        return failedServiceCall(*proxy.ptr, err, "err = proxy.ptr->SetModelFile(&req, resp) == 0 ",
                                 "Error", "Unable to set model file.", 675);
    return boost::none;
}

boost::optional<ErrorCode> commitProjectAsObj(ModelInfo modelInfo, ProxyGetter getProxy)
{
    // The builder owns every text and entry that the step requests point at.
    std::unique_ptr<ISetModelObjRequestBuilder> builder;
    _ns1__SetModelObj request;
    try {
        builder = createSetModelObjRequestBuilder(modelInfo);
        request = builder->build();
    } catch (const std::exception &failure) {
        return hostFailure(failure);
    }
    for (const auto step : {&commitProjectAsObj_Objects, &commitProjectAsObj_GeometryMaps,
                            &commitProjectAsObj_Materials}) {
        if (boost::optional<ErrorCode> error = step(request, getProxy))
            return error;
    }
    return boost::none;
}

boost::optional<ErrorCode> commitProjectAsObj_Objects(_ns1__SetModelObj request,
                                                      ProxyGetter getProxy)
{
    qCDebug(pluginVorinLog) << "SetModelObj objects";
    const std::vector<ns2__bimObjectGeometry *> &entries = request.bimModelObj->objectGeometry;
    const std::size_t count = entries.size();
    PercentProgress progress;
    // Each request carries its own batch only, so no entry is sent twice.
    for (std::size_t first = 0; first < count; first += objectBatchSize) {
        const std::size_t end = std::min(count, first + objectBatchSize);
        // The share of entries sent before this batch.
        const int percent = static_cast<int>(std::int64_t{100} * static_cast<std::int64_t>(first) /
                                             static_cast<std::int64_t>(count));
        if (progress.changedTo(percent))
            qCDebug(pluginVorinLog) << "progress" << percent << "%";
        ns2__bimModelObj model = stepModel(request);
        model.objectGeometry.assign(entries.begin() + static_cast<std::ptrdiff_t>(first),
                                    entries.begin() + static_cast<std::ptrdiff_t>(end));
        // The mutex is held only around the call, so other commands' calls can run between
        // two batches.
        const Proxy proxy = getProxy();
        const QMutexLocker lock(proxy.mutex);
        if (const int err = sendModelObj(proxy, model))
            return failedServiceCall(*proxy.ptr, err, setModelObjExpression, "Error",
                                     "commitProjectAsObj_Objects error", 708);
    }
    qCDebug(pluginVorinLog) << "progress 100%";
    return boost::none;
}

boost::optional<ErrorCode> commitProjectAsObj_GeometryMaps(_ns1__SetModelObj request,
                                                           ProxyGetter getProxy)
{
    qCDebug(pluginVorinLog) << "SetModelObj geometry maps";
    return sendPart(
        request, getProxy,
        [&](ns2__bimModelObj &model) { model.GeometryBase = request.bimModelObj->GeometryBase; },
        "commitProjectAsObj_GeometryMaps error", 755, "commitProjectAsObj_GeometryMaps finished");
}

boost::optional<ErrorCode> commitProjectAsObj_Materials(_ns1__SetModelObj request,
                                                        ProxyGetter getProxy)
{
    qCDebug(pluginVorinLog) << "SetModelObj materials";
    return sendPart(
        request, getProxy,
        [&](ns2__bimModelObj &model) { model.Materials = request.bimModelObj->Materials; },
        "commitProjectAsObj_Materials error", 732, "commitProjectAsObj_Materials finished");
}

} // namespace WebService
