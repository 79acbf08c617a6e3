#pragma once

class QThreadPool;

namespace WebService {

// The pool thread on which the service functions of command factories run, one after another
// in the order in which their commands were called: an add and a later remove of the same
// record must reach the service in that order. Connecting does not use it.
QThreadPool &serviceCallQueue();

} // namespace WebService
