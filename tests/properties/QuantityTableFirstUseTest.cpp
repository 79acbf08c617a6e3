// The quantity table is built on first use, once per process; this program's tests share that
// first use, so they run in a process of their own, in order.

#include <PluginFunctors.h>
#include <QuantityDescriptor.h>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <thread>
#include <vector>

using namespace PropertyBuilder;

namespace {

TEST(QuantityTableFirstUseTest, FailedBuildIsRetriedAndCaptionsComeFromTheFirstBuild)
{
    // Without a translate functor the captions cannot be made.
    translate = nullptr;
    EXPECT_THROW(quantityDescriptors(), std::bad_function_call);

    translate = [](const char *, const char *key) { return QStringLiteral("first %1").arg(key); };
    std::vector<const std::vector<QuantityDescriptor> *> tables(8, nullptr);
    std::vector<std::thread> threads;
    for (std::size_t thread = 0; thread < tables.size(); ++thread)
        threads.emplace_back([&tables, thread] { tables[thread] = &quantityDescriptors(); });
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(std::set<const void *>(tables.begin(), tables.end()).size(), 1u);
    ASSERT_EQ(tables.front()->size(), 38u);

    translate = [](const char *, const char *key) { return QStringLiteral("later %1").arg(key); };
    EXPECT_EQ(quantityDescriptors().front().caption, QStringLiteral("first thickness"));
    translate = nullptr;
}

} // namespace
