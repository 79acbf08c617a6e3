/*
 * Checks that eight threads can read the whole model while the test's own thread also reads and
 * changes selection and visibility. readWholeModel walks every object through the COM interfaces
 * and sums the ids. A pass that saw a missing, doubled or wrong object therefore shows up as a
 * different sum. Selection and visibility changes leave ids untouched, so every pass must match
 * the first.
 */
#include "HostTestSupport.h"

#include <atomic>
#include <numeric>
#include <thread>

using ConcurrentReadTest = SampleHostTest;

namespace {

// One full read of the model as the plug-in's pool threads do it: every object's id, type,
// name and facets; returns the sum of the ids so that every pass can be checked.
long long readWholeModel(const Tolvo::IApplicationPtr &application)
{
    const Tolvo::IModelObjectCollectionPtr objects =
        application->GetProject()->GetModel()->GetObjects();
    long long idSum = 0;
    for (LONG index = 0; index < objects->GetCount(); ++index) {
        const Tolvo::IModelObjectPtr object = objects->GetByIndex(index);
        idSum += object->GetId();
        // Results are discarded; these calls only exercise the read paths.
        object->GetObjectType();
        object->GetName();
        // Converting the smart pointer queries for the optional interface and yields null where
        // the object lacks it.
        if (const Tolvo::IObjectMarkPtr mark = object)
            mark->GetMark();
        if (const Tolvo::ILevelObjectPtr placed = object)
            objects->GetById(placed->GetLevelId())->GetName();
    }
    // The returned SAFEARRAY belongs to the caller.
    SafeArrayDestroy(application->GetSelection()->GetObjectIds());
    return idSum;
}

} // namespace

TEST_F(ConcurrentReadTest, EightThreadsAndTheGuiThreadReadTogether)
{
    const long long expectedSum = readWholeModel(application);
    std::atomic<int> wrongPasses{0};
    std::atomic<bool> failed{false};
    std::vector<std::thread> readers;
    for (int thread = 0; thread < 8; ++thread) {
        readers.emplace_back([&] {
            try {
                for (int pass = 0; pass < 25; ++pass) {
                    if (readWholeModel(application) != expectedSum)
                        ++wrongPasses;
                }
            } catch (...) {
                failed = true;
            }
        });
    }
    const Tolvo::IModelViewPtr view(application->GetActiveView());
    for (int pass = 0; pass < 25; ++pass) {
        EXPECT_EQ(readWholeModel(application), expectedSum);
        // Cycles ids 101 to 110; the last pass, 24, selects 101 + 24 % 10 = 105.
        host.select({101 + pass % 10});
        SAFEARRAY *ids = SafeArrayCreateVector(VT_I4, 0, 1);
        LONG index = 0;
        LONG id = 301;
        SafeArrayPutElement(ids, &index, &id);
        // Toggles object 301 every pass, hiding it on even passes.
        view->SetVisibility(ids, pass % 2 ? VARIANT_TRUE : VARIANT_FALSE);
        SafeArrayDestroy(ids);
    }
    for (std::thread &reader : readers)
        reader.join();

    EXPECT_FALSE(failed);
    EXPECT_EQ(wrongPasses, 0);
    EXPECT_EQ(host.selection(), std::vector<TolvoObjectId>{105});
}
