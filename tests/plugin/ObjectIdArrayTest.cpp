/*
 * Tests takeObjectIds, which turns a SAFEARRAY of 32-bit integers into object ids. idArray builds
 * VT_I4 vectors with any lower bound. The tests expect the ids in their stored order whatever the
 * bound, and a _com_error for a null array or an array of strings.
 */
#include "ObjectIdArray.h"

#include <comdef.h>
#include <oleauto.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

SAFEARRAY *idArray(LONG lowerBound, const std::vector<LONG> &ids)
{
    SAFEARRAY *const array =
        SafeArrayCreateVector(VT_I4, lowerBound, static_cast<ULONG>(ids.size()));
    for (std::size_t i = 0; i < ids.size(); ++i) {
        LONG index = lowerBound + static_cast<LONG>(i);
        LONG value = ids[i];
        SafeArrayPutElement(array, &index, &value);
    }
    return array;
}

} // namespace

TEST(ObjectIdArrayTest, readsEveryIdFromTheLowerBoundOn)
{
    // Zero, positive and negative bounds show that reading starts at the array's own lower bound,
    // not at zero.
    for (const LONG lowerBound : {0, 1, 5, -3}) {
        EXPECT_EQ(takeObjectIds(idArray(lowerBound, {42, 7, 19})),
                  (std::vector<TolvoObjectId>{42, 7, 19}))
            << "lower bound " << lowerBound;
    }
    EXPECT_TRUE(takeObjectIds(idArray(3, {})).empty());
}

TEST(ObjectIdArrayTest, rejectsAMissingArrayOrOneOfAnotherType)
{
    EXPECT_THROW(takeObjectIds(nullptr), _com_error);
    SAFEARRAY *const texts = SafeArrayCreateVector(VT_BSTR, 0, 2);
    try {
        takeObjectIds(texts);
        ADD_FAILURE() << "an array of strings must be rejected";
    } catch (const _com_error &error) {
        // The strings array must be rejected as an invalid argument, not with just any COM error.
        EXPECT_EQ(error.Error(), E_INVALIDARG);
    }
}
