/*
 * Checks that property builders give the same rows to many simultaneous readers as to one reader
 * alone. allRows flattens every group a builder yields for one object into text lines, with
 * materials sorted by name. The test first records each sample object's rows on one thread and
 * then clears the level-name cache, so the threads race to fill it again. Eight threads then read
 * every object five times, counting mismatches per thread.
 */
#include "PropertyTestHost.h"

#include <LevelNameCache.h>
#include <ObjectPropertyViewBuilderFactory.h>

#include <QStringList>

#include <map>
#include <thread>
#include <vector>

using namespace PropertyBuilder;

namespace {

// Every row an object yields, flattened to text in a fixed order.
QStringList allRows(TolvoObjectId id)
{
    const Tolvo::IModelObjectPtr object = sampleObject(id);
    const auto builder = ObjectPropertyViewBuilderFactory().createBuilder(object);
    QStringList rows;
    const auto append = [&](const PropertyRecordList &list) {
        for (const PropertyRecord &row : list)
            rows.append(QStringList{row.id, row.caption, row.value.toString(), row.unit}.join('|'));
    };
    append(builder->objectParameters(object));
    append(builder->calculatedCharacteristics(object));
    append(builder->reinforcementProperties(object));
    append(builder->levelProperties(object));
    const MaterialPropertyMap materials = builder->materialProperties(object);
    // Copied into std::map so materials come out sorted by name, whatever order the builder's map
    // iterates in.
    const std::map<QString, PropertyRecordList> ordered(materials.begin(), materials.end());
    for (const auto &[name, list] : ordered) {
        rows.append(name);
        append(list);
    }
    return rows;
}

std::vector<TolvoObjectId> sampleIds()
{
    const Tolvo::IModelObjectCollectionPtr objects =
        testHost().application()->GetProject()->GetModel()->GetObjects();
    std::vector<TolvoObjectId> ids;
    for (LONG index = 0; index < objects->GetCount(); ++index)
        ids.push_back(objects->GetByIndex(index)->GetId());
    return ids;
}

class BuilderConcurrencyTest : public PropertyTest
{
};

// The estimate gathering reads rows on pool threads while the panels read them on the GUI
// thread; every thread must see what a lone reader sees, level names included.
TEST_F(BuilderConcurrencyTest, ThreadsReadingAtOnceGetTheRowsOfALoneReader)
{
    const std::vector<TolvoObjectId> ids = sampleIds();
    std::map<TolvoObjectId, QStringList> expected;
    for (TolvoObjectId id : ids)
        expected[id] = allRows(id);
    clearLevelNameCache();

    constexpr int threadCount = 8;
    constexpr int rounds = 5;
    // One counter per thread: no two threads write the same element, so the counts need no lock.
    std::vector<int> differing(threadCount, 0);
    std::vector<std::thread> threads;
    for (int thread = 0; thread < threadCount; ++thread) {
        threads.emplace_back([&, thread] {
            for (int round = 0; round < rounds; ++round) {
                for (TolvoObjectId id : ids) {
                    if (allRows(id) != expected.at(id))
                        ++differing[thread];
                }
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(differing, std::vector<int>(threadCount, 0));
}

} // namespace
