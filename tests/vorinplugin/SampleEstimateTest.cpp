// The sample data that scripts/run.sh starts with: the stand-in host's sample model and the
// stand-in service's sample data must let a person trying the plug-in create the estimate of
// every document.
#include "CapturedLog.h"
#include "ComErrorHandler.h"
#include "CommandFactory.h"
#include "ServiceRunner.h"
#include "VorinDocument.h"

#include <LevelNameCache.h>
#include <StandInHost.h>

#include <QtTest/QTest>

#include <comdef.h>

#include <gtest/gtest.h>

#include <boost/optional.hpp>

namespace {

using CreatedResult = boost::variant<WebService::VorinDocumentInfo, ErrorCode>;

class SampleEstimateTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { _set_com_error_handler(comErrorHandler); }
    static void TearDownTestSuite() { _set_com_error_handler(nullptr); }

    SampleEstimateTest() { PropertyBuilder::clearLevelNameCache(); }

    // Creates the estimate of the document as the main window does, once the document has
    // its records from the service.
    CreatedResult estimate(WebService::CommandFactory &factory,
                           const VorinService::EstimateDocument &sample)
    {
        VorinDocument document(
            &factory, LoadAssignedStandardsPolicy::On,
            WebService::VorinDocumentInfo{sample.id, sample.name, sample.number, sample.code});
        // The factory answers in the order it was asked: after this, the records are in.
        QObject context;
        bool answered = false;
        factory.getBuildingObjects(&context, [&answered](auto) { answered = true; })();
        EXPECT_TRUE(QTest::qWaitFor([&answered] { return answered; }, 10000));

        boost::optional<CreatedResult> created;
        document.createEstimate(&context,
                                [&created](CreatedResult result) { created = std::move(result); });
        EXPECT_TRUE(QTest::qWaitFor([&created] { return created.has_value(); }, 10000));
        return created.value_or(ErrorCode{});
    }

    CapturedLog log;
    Host::StandInHost host{QStringLiteral(VORIN_SAMPLE_MODEL)};
    ServiceRunner runner;
};

TEST_F(SampleEstimateTest, everyDocumentOfEverySampleProjectEstimates)
{
    const VorinService::ServiceData sample = ServiceRunner::sampleData();
    std::size_t estimated = 0;
    for (const VorinService::ConstructionProject &project : sample.constructionProjects) {
        WebService::CommandFactory factory(
            WebService::ConnectionInfo{runner.url(), runner.user(), runner.password()}, project.id);
        for (const VorinService::EstimateDocument &document : sample.documents) {
            if (document.constructionProject != project.id)
                continue;
            const int linesBefore = log.lines().size();
            const CreatedResult created = estimate(factory, document);
            const auto *const info = boost::get<WebService::VorinDocumentInfo>(&created);
            EXPECT_NE(info, nullptr) << document.code << " failed:\n"
                                     << log.lines().mid(linesBefore).join('\n').toStdString();
            if (info) {
                EXPECT_EQ(info->id, document.id);
                ++estimated;
            }
        }
    }
    EXPECT_EQ(estimated, sample.documents.size());
}

} // namespace
