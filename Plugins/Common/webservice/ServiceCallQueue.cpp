#include "ServiceCallQueue.h"

#include <QThreadPool>

namespace WebService {

namespace {

// One thread takes the calls first in, first out.
class SerialThreadPool final : public QThreadPool
{
public:
    SerialThreadPool() { setMaxThreadCount(1); }
};

} // namespace

QThreadPool &serviceCallQueue()
{
    static SerialThreadPool queue;
    return queue;
}

} // namespace WebService
