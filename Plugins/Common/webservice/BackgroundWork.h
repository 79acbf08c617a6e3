#pragma once

class QObject;
class QThreadPool;

namespace WebService {

// The pool of the plug-in's background tasks other than the factory calls (connecting, preparing
// estimate data, uploading the model). Stopping the background work waits for it.
QThreadPool &backgroundTaskPool();

// Keeps `watcher`, a watcher of a background result, known until it is destroyed, so that
// stopping the background work can release it with whatever it still has to deliver.
void trackResultWatcher(QObject *watcher);

// Ends all background work of the plug-in; call on the GUI thread. Service calls in flight are
// abandoned, waiting tasks return at once, running ones are waited for, and every result watcher
// is destroyed with its pending deliveries: afterwards no callback is called and nothing of the
// plug-in runs or waits to run.
void stopBackgroundWork();

// Lets background work run again after a stop (a new start of the plug-in).
void startBackgroundWork();

} // namespace WebService
