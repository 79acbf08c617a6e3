/*
 * Converts GUIDs field by field, and ids between std::vector and one-dimensional SAFEARRAYs of
 * VT_I4, throwing HostError for an array that cannot be made or read.
 */
#include "Conversions.h"

#include "ErrorReporting.h"

namespace Host {

GUID toGuid(const QUuid &id)
{
    // The empty braces zero Data4 before the copy fills its eight bytes.
    GUID guid{id.data1, id.data2, id.data3, {}};
    std::copy(std::begin(id.data4), std::end(id.data4), std::begin(guid.Data4));
    return guid;
}

QUuid toUuid(const GUID &id)
{
    return QUuid(id.Data1, id.Data2, id.Data3, id.Data4[0], id.Data4[1], id.Data4[2], id.Data4[3],
                 id.Data4[4], id.Data4[5], id.Data4[6], id.Data4[7]);
}

SAFEARRAY *newIdArray(const std::vector<ObjectId> &ids)
{
    SAFEARRAY *array = SafeArrayCreateVector(VT_I4, 0, static_cast<ULONG>(ids.size()));
    if (!array)
        throw HostError(E_OUTOFMEMORY, QStringLiteral("Could not create the id array"));
    void *data = nullptr;
    // Locks the array for a direct copy of every id; the matching unaccess releases the lock
    // before the caller gets the array.
    SafeArrayAccessData(array, &data);
    std::copy(ids.begin(), ids.end(), static_cast<LONG *>(data));
    SafeArrayUnaccessData(array);
    return array;
}

std::vector<ObjectId> readIdArray(SAFEARRAY *array)
{
    VARTYPE type = VT_EMPTY;
    if (!array || SafeArrayGetDim(array) != 1 || FAILED(SafeArrayGetVartype(array, &type)) ||
        type != VT_I4)
        throw HostError(E_INVALIDARG,
                        QStringLiteral("A one-dimensional array of 32-bit ids is expected"));
    LONG lower = 0;
    // With lower 0 and upper -1 the loop runs zero times, giving an empty vector; bounds 2 to 4
    // give three ids.
    LONG upper = -1;
    SafeArrayGetLBound(array, 1, &lower);
    SafeArrayGetUBound(array, 1, &upper);
    std::vector<ObjectId> ids;
    for (LONG index = lower; index <= upper; ++index) {
        LONG id = 0;
        SafeArrayGetElement(array, &index, &id);
        ids.push_back(id);
    }
    return ids;
}

} // namespace Host
