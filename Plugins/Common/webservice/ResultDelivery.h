#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>

#include <functional>
#include <memory>

namespace WebService {

// Hands the result of a background call to `callback` in the thread of `context`, queued when
// that is another thread. When the context is destroyed first, the callback is never called.
// The watcher is released once it has delivered (or with the context), so commands that run
// often do not pile up watchers on a long-lived context.
template<typename Result>
void deliverResult(const QFuture<Result> &future, QObject *context,
                   std::function<void(Result)> callback)
{
    const std::shared_ptr<QFutureWatcher<Result>> watcher(
        new QFutureWatcher<Result>, [](QFutureWatcher<Result> *done) { done->deleteLater(); });
    QObject::connect(watcher.get(), &QFutureWatcherBase::finished, context,
                     [watcher, context, callback = std::move(callback)] {
                         // Disconnecting first drops the handler's hold on the watcher once
                         // this call returns.
                         QObject::disconnect(watcher.get(), nullptr, context, nullptr);
                         callback(watcher->future().result());
                     });
    watcher->setFuture(future);
}

} // namespace WebService
