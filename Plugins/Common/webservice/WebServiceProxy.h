#pragma once

#include <memory>

class CM_USCOREBIMSoapBindingProxy;
class QMutex;

namespace WebService {

// The handle of one service call: the call's own proxy, which owns its endpoint and
// credentials, and the mutex that keeps the calls made through command factories apart.
struct Proxy
{
    std::shared_ptr<CM_USCOREBIMSoapBindingProxy> ptr;
    QMutex *mutex = nullptr;
};

} // namespace WebService
