/*
 * Builds each sample-model fixture and gives the tests helpers that convert COM strings and id
 * arrays to and from Qt and standard types.
 */
#include "HostTestSupport.h"

SampleHostTest::SampleHostTest()
{
    const HRESULT created =
        CoCreateInstance(__uuidof(Tolvo::Application), nullptr, CLSCTX_INPROC_SERVER,
                         __uuidof(Tolvo::IApplication), reinterpret_cast<void **>(&application));
    // Throwing here makes gtest report the fixture as failed before any test body runs.
    if (FAILED(created))
        throw std::runtime_error("the host application is not registered");
}

Tolvo::IModelObjectCollectionPtr SampleHostTest::objects() const
{
    return application->GetProject()->GetModel()->GetObjects();
}

std::vector<TolvoObjectId> idsOf(SAFEARRAY *array)
{
    // If either bound query fails, lower 0 and upper -1 make the loop run zero times.
    LONG lower = 0;
    LONG upper = -1;
    SafeArrayGetLBound(array, 1, &lower);
    SafeArrayGetUBound(array, 1, &upper);
    std::vector<TolvoObjectId> ids;
    for (LONG index = lower; index <= upper; ++index) {
        LONG id = 0;
        // Each element is read as a LONG, so the array must hold 4-byte integers.
        SafeArrayGetElement(array, &index, &id);
        ids.push_back(id);
    }
    SafeArrayDestroy(array);
    return ids;
}

QString text(const _bstr_t &value)
{
    // BSTR text is UTF-16, so its code units are wrapped as QChar directly, with the length taken
    // from the _bstr_t rather than from a terminator.
    return QString(reinterpret_cast<const QChar *>(static_cast<const OLECHAR *>(value)),
                   static_cast<int>(value.length()));
}

_bstr_t bstr(const QString &value)
{
    return _bstr_t(value.toUtf8().constData());
}
