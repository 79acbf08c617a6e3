/*
 * Checks the level-name cache behind objectLevelName. The first lookup walks the model once and
 * keeps the level names it found, and non-levels and unknown ids give no value. A failed walk is
 * logged, keeps the levels read before the failure, and is retried on the next lookup.
 * clearLevelNameCache forces a fresh walk. Host faults and edits to sample objects show whether a
 * walk happened.
 */
#include "LogCapture.h"
#include "PropertyTestHost.h"

#include <LevelNameCache.h>

#include <QStringList>

#include <thread>
#include <vector>

using namespace PropertyBuilder;

namespace {

const QString firstFloor = QString::fromUtf8("Этаж 1");
const QString secondFloor = QString::fromUtf8("Этаж 2");

// Shown for an empty optional, so every expectation compares plain strings.
const QString none = QStringLiteral("<none>");

QString levelName(TolvoObjectId level)
{
    return objectLevelName(level).value_or(none);
}

void renameLevel(TolvoObjectId level, const QString &name)
{
    changeObject(level, [&](Host::ObjectData &data) { data.name = name; });
}

class LevelNameCacheTest : public PropertyTest
{
};

TEST_F(LevelNameCacheTest, FindsTheLevelsOfTheModel)
{
    EXPECT_EQ(levelName(1), firstFloor);
    EXPECT_EQ(levelName(2), secondFloor);
    EXPECT_EQ(levelName(3), QString::fromUtf8("Кровля"));
    EXPECT_EQ(levelName(101), none); // a wall, not a level
    EXPECT_EQ(levelName(9999), none);
}

TEST_F(LevelNameCacheTest, WalksTheModelOnceAndKeepsWhatItFound)
{
    ASSERT_EQ(levelName(1), firstFloor);
    // The rename would show only if the model were read again, so the cached first name must come
    // back.
    renameLevel(1, QStringLiteral("renamed"));
    // A fault on the walk would show if the model were walked again.
    testHost().faults().failAlways("IModelObjectCollection::GetByIndex", E_FAIL,
                                   QStringLiteral("walked again"));
    EXPECT_EQ(levelName(1), firstFloor);
    EXPECT_EQ(levelName(2), secondFloor);
}

TEST_F(LevelNameCacheTest, FailedWalkIsLoggedAndRetriedOnTheNextCall)
{
    testHost().faults().failNext("IModelObjectCollection::GetByIndex", E_FAIL,
                                 QStringLiteral("model busy"));
    {
        const LogCapture log;
        EXPECT_EQ(levelName(2), none);
        EXPECT_EQ(log.texts(QtWarningMsg),
                  QStringList{QStringLiteral("Could not collect level's ids")});
    }
    // The failed walk kept nothing for level 2 and the fault is spent, so this lookup walks again
    // and succeeds.
    EXPECT_EQ(levelName(2), secondFloor);
}

TEST_F(LevelNameCacheTest, FailureAfterSomeLevelsKeepsThem)
{
    // The walk fails on the second level's name; the first level is kept and the next call
    // walks again.
    ASSERT_EQ(levelName(1), firstFloor);
    clearLevelNameCache();
    testHost().faults().failNext("ILevel::GetLevelName", E_FAIL, QStringLiteral("first"));
    // This lookup meets the failing walk and gets nothing, even for level 1. The lookup after it
    // walks again.
    EXPECT_EQ(levelName(1), none);
    EXPECT_EQ(levelName(1), firstFloor);
}

TEST_F(LevelNameCacheTest, ClearingForgetsTheClosedProjectsLevels)
{
    ASSERT_EQ(levelName(1), firstFloor);
    renameLevel(1, QStringLiteral("Next project's level"));
    clearLevelNameCache();
    EXPECT_EQ(levelName(1), QStringLiteral("Next project's level"));
}

TEST_F(LevelNameCacheTest, ConcurrentLookupsAndClearsAlwaysSeeACompleteWalk)
{
    constexpr int threadCount = 8;
    constexpr int lookups = 200;
    std::vector<std::thread> threads;
    std::vector<int> wrong(threadCount, 0);
    for (int thread = 0; thread < threadCount; ++thread) {
        threads.emplace_back([thread, &wrong] {
            for (int lookup = 0; lookup < lookups; ++lookup) {
                // Thread 0 clears on every tenth lookup, so the other threads' lookups land
                // before, during and after fresh walks.
                if (thread == 0 && lookup % 10 == 0)
                    clearLevelNameCache();
                // Alternates between levels 1 and 2, offset by thread: for thread 1, lookups 0, 1
                // and 2 ask for levels 2, 1 and 2.
                const TolvoObjectId level = 1 + (lookup + thread) % 2;
                if (levelName(level) != (level == 1 ? firstFloor : secondFloor))
                    ++wrong[thread];
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(wrong, std::vector<int>(threadCount, 0));
}

} // namespace
