#include "VorinProject.h"
#include "EstimateProjectFixture.h"
#include "VorinDocument.h"

#include <gtest/gtest.h>

namespace {

// The answers a document load delivered.
struct DocumentAnswers
{
    // Each call returns a callback that appends every answer it gets, success or error, in arrival
    // order; the lambda captures this, so the DocumentAnswers must outlive the load.
    std::function<void(VorinProject::DocumentsResult)> callback()
    {
        return [this](VorinProject::DocumentsResult result) { answers.push_back(result); };
    }
    // boost::get on the reference form throws boost::bad_get when the answer at index is an error,
    // and at() throws when fewer answers have arrived.
    const std::vector<VorinDocument *> &documents(std::size_t index = 0) const
    {
        return boost::get<std::vector<VorinDocument *>>(answers.at(index));
    }

    std::vector<VorinProject::DocumentsResult> answers;
};

class VorinProjectTest : public EstimateProjectFixture
{
protected:
    // Builds the project from the fixture's factory and settings, so a test that edits settings()
    // or factory() first changes what the project sees.
    std::unique_ptr<VorinProject> project(LoadAssignedStandardsPolicy policy)
    {
        return std::make_unique<VorinProject>(&factory(), settings(), policy);
    }

    std::size_t documentRequests() const { return callsOf("GetDocsByBuildingObject").size(); }
};

} // namespace

TEST_F(VorinProjectTest, takesBothProjectIdsFromTheSettings)
{
    const auto made = project(LoadAssignedStandardsPolicy::Off);

    EXPECT_EQ(made->vorinProjectUuid(), projectId);
    EXPECT_EQ(made->tolvoProjectUuid(),
              settings().value(PluginSettings::TolvoProjectUuid).toStdString());
    EXPECT_FALSE(made->tolvoProjectUuid().empty());
    // With policy Off, construction logs exactly one warning that standards assignment loading is
    // skipped.
    EXPECT_EQ(log.lines().filter("W: Skipping standards assignment loading (by settings)").size(),
              1);
}

TEST_F(VorinProjectTest, aMissingProjectIdPreventsTheProject)
{
    struct Case
    {
        PluginSettings::Key emptied;
        const char *text;
    };
    for (const Case &c :
         {Case{PluginSettings::VorinProjectUuid, "vorin project UUID is not specified"},
          Case{PluginSettings::TolvoProjectUuid, "tolvo project UUID is not specified"}}) {
        SCOPED_TRACE(c.text);
        // Empties one id before construction; the constructor must then throw with the given text
        // and also log it as critical.
        settings().setValue(c.emptied, QString());
        try {
            project(LoadAssignedStandardsPolicy::On);
            // Reached only if construction did not throw.
            ADD_FAILURE() << "the project was made";
        } catch (const std::exception &error) {
            EXPECT_STREQ(error.what(), c.text);
        }
        EXPECT_TRUE(log.criticals().contains(c.text));
    }
}

TEST_F(VorinProjectTest, documentsAreLoadedOnceAndThenServedAtOnce)
{
    const auto made = project(LoadAssignedStandardsPolicy::Off);
    DocumentAnswers first;
    made->loadDocuments(made.get(), first.callback());
    ASSERT_TRUE(waitUntil([&] { return !first.answers.empty(); }));

    ASSERT_EQ(first.documents().size(), 1u);
    VorinDocument *document = first.documents()[0];
    EXPECT_EQ(document->info().id, documentId);
    EXPECT_EQ(document->info().name, documentName);
    EXPECT_EQ(document->info().code, "ЛС-01");
    EXPECT_EQ(document->parent(), made.get());

    DocumentAnswers second;
    // No wait here: the kept list is handed to the callback before loadDocuments returns, with the
    // same pointers as the first answer.
    made->loadDocuments(made.get(), second.callback());
    ASSERT_EQ(second.answers.size(), 1u);
    EXPECT_EQ(second.documents(), first.documents());
    EXPECT_EQ(documentRequests(), 1u);
}

TEST_F(VorinProjectTest, eachDocumentLoadsItsRecordsWithTheProjectsPolicy)
{
    const auto made = project(LoadAssignedStandardsPolicy::On);
    DocumentAnswers answers;
    // A null requester is accepted and the answer is still delivered.
    made->loadDocuments(nullptr, answers.callback());
    ASSERT_TRUE(waitUntil([&] { return !answers.answers.empty(); }));
    // Lets the record loads started by the documents finish before their standards are read.
    finishServiceCalls();

    EXPECT_EQ(answers.documents()[0]->assignedStandards(5), std::set<CatalogItemId>{"S1"});
    EXPECT_EQ(requestedRecordObjects(), std::vector<std::string>{""});
}

TEST_F(VorinProjectTest, anEmptyOrFailedListIsAskedForAgain)
{
    const auto made = project(LoadAssignedStandardsPolicy::Off);
    service().faults().inject("GetDocsByBuildingObject", VorinService::Fault::httpStatus(500));
    DocumentAnswers answers;
    made->loadDocuments(made.get(), answers.callback());
    ASSERT_TRUE(waitUntil([&] { return answers.answers.size() == 1; }));
    // The 500 status arrives as an ErrorCode alternative, not as a list.
    EXPECT_NE(boost::get<ErrorCode>(&answers.answers[0]), nullptr);

    service().faults().clearAll();
    // The failure was not kept, so this load makes a second request and now succeeds.
    made->loadDocuments(made.get(), answers.callback());
    ASSERT_TRUE(waitUntil([&] { return answers.answers.size() == 2; }));
    EXPECT_EQ(answers.documents(1).size(), 1u);
    EXPECT_EQ(documentRequests(), 2u);
}

TEST_F(VorinProjectTest, aProjectWithoutDocumentsGivesAnEmptyListAndAsksAgainNextTime)
{
    const auto made = project(LoadAssignedStandardsPolicy::Off);
    // Points the factory at a building object that has no documents.
    factory().buildingObject = std::string(projectWithoutDocumentsId);
    DocumentAnswers answers;
    made->loadDocuments(made.get(), answers.callback());
    ASSERT_TRUE(waitUntil([&] { return answers.answers.size() == 1; }));
    EXPECT_TRUE(answers.documents(0).empty());

    // An empty list is delivered but not kept, so the second load makes a new request, giving two
    // in all.
    made->loadDocuments(made.get(), answers.callback());
    ASSERT_TRUE(waitUntil([&] { return answers.answers.size() == 2; }));
    EXPECT_TRUE(answers.documents(1).empty());
    EXPECT_EQ(documentRequests(), 2u);
}

TEST_F(VorinProjectTest, overlappingFirstLoadsShareOneRequestAndOneSetOfDocuments)
{
    const auto made = project(LoadAssignedStandardsPolicy::Off);
    DocumentAnswers first;
    DocumentAnswers second;
    made->loadDocuments(made.get(), first.callback());
    // Issued before the first answer arrives: both callbacks get the same pointers, and only one
    // VorinDocument child and one request exist.
    made->loadDocuments(made.get(), second.callback());
    ASSERT_TRUE(waitUntil([&] { return !first.answers.empty() && !second.answers.empty(); }));

    EXPECT_EQ(first.documents(), second.documents());
    EXPECT_EQ(first.documents().size(), 1u);
    EXPECT_EQ(made->findChildren<VorinDocument *>().size(), 1);
    EXPECT_EQ(documentRequests(), 1u);
}

TEST_F(VorinProjectTest, aRequesterGoneBeforeTheAnswerIsNotCalledBack)
{
    const auto made = project(LoadAssignedStandardsPolicy::Off);
    // The delay keeps the request open long enough for the requester below to be destroyed first.
    service().faults().inject("GetDocsByBuildingObject",
                              VorinService::Fault::delay(std::chrono::milliseconds(100)));
    bool called = false;
    {
        QObject requester;
        // requester goes out of scope at the closing brace, before the delayed answer arrives.
        made->loadDocuments(&requester,
                            [&called](VorinProject::DocumentsResult) { called = true; });
    }
    finishServiceCalls();

    // The callback was dropped with its requester, yet the list was still kept: the later load is
    // answered before loadDocuments returns.
    EXPECT_FALSE(called);
    DocumentAnswers later;
    made->loadDocuments(made.get(), later.callback());
    ASSERT_EQ(later.answers.size(), 1u);
    EXPECT_EQ(later.documents().size(), 1u);
}

TEST_F(VorinProjectTest, aDocumentThatCannotReadTheViewFailsTheLoad)
{
    const auto made = project(LoadAssignedStandardsPolicy::Visible);
    // The next GetActiveView returns null, which makes the document load fail under the Visible
    // policy.
    host().faults().returnNullNext("IApplication::GetActiveView");
    DocumentAnswers answers;
    made->loadDocuments(made.get(), answers.callback());
    ASSERT_TRUE(waitUntil([&] { return !answers.answers.empty(); }));

    const ErrorCode *error = boost::get<ErrorCode>(&answers.answers[0]);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->source, ErrorCode::Host);
    // The error comes from the host with the QueryInterface description, and the failed document
    // is not left as a child of the project.
    EXPECT_EQ(error->details.at(ErrorCode::descriptionKey), "Failed QueryInterface(IModelView*)");
    EXPECT_TRUE(made->findChildren<VorinDocument *>().isEmpty());

    // Nothing was kept, so this load retries; the null applied only to the next call, so it
    // succeeds.
    made->loadDocuments(made.get(), answers.callback());
    ASSERT_TRUE(waitUntil([&] { return answers.answers.size() == 2; }));
    EXPECT_EQ(answers.documents(1).size(), 1u);
}
