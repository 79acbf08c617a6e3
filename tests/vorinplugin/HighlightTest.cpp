#include "CatalogProxy/Highlight.h"
#include "CatalogTestData.h"
#include "EstimateProjectFixture.h"
#include "QtTestPrinters.h"
#include "StandardsCatalogModel.h"
#include "VorinDocument.h"

#include <SoapTimeouts.h>

#include <QAbstractItemModelTester>
#include <QFont>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

using namespace std::chrono_literals;

namespace {

// The document's records: object 5 carries S1, 17 carries S2, 42 carries S1.
class HighlightTest : public EstimateProjectFixture
{
protected:
    HighlightTest() { highlight.setSourceModel(&tree); }

    // "bold", "bold italic" or "plain", the same in every column of the row; "mixed" otherwise.
    QString fontOf(const QString &id) const
    {
        const QModelIndex row = findRow(highlight, id);
        QStringList styles;
        for (int column = 0; column < highlight.columnCount(); ++column) {
            const QVariant font = row.siblingAtColumn(column).data(Qt::FontRole);
            if (!font.isValid())
                styles << "plain";
            else if (font.value<QFont>().italic())
                styles << (font.value<QFont>().bold() ? "bold italic" : "italic");
            else
                styles << (font.value<QFont>().bold() ? "bold" : "regular font");
        }
        styles.removeDuplicates();
        return styles.size() == 1 ? styles.front() : QStringLiteral("mixed");
    }

    std::unique_ptr<VorinDocument> document = loadedDocument(LoadAssignedStandardsPolicy::On);
    std::shared_ptr<WebService::StandardsCatalog> catalogue = sampleCatalogue();
    StandardsCatalogModel tree{*catalogue, nullptr, rootCatalogItemId, false};
    CatalogProxy::Highlight highlight{document.get()};
    QAbstractItemModelTester tester{&highlight,
                                    QAbstractItemModelTester::FailureReportingMode::Fatal};
};

struct SelectionCase
{
    Plugin::ObjectIdCollection selection;
    QString s1;
    QString s2;
};

TEST_F(HighlightTest, boldForEverySelectedObjectBoldItalicForSome)
{
    for (const SelectionCase &selection :
         {SelectionCase{{5, 17, 42}, "bold italic", "bold italic"},
          SelectionCase{{5, 42}, "bold", "plain"}, SelectionCase{{5, 5}, "bold", "plain"},
          SelectionCase{{17}, "plain", "bold"}, SelectionCase{{1}, "plain", "plain"},
          SelectionCase{{}, "plain", "plain"}}) {
        highlight.onObjectSelectionChanged(selection.selection);
        EXPECT_EQ(fontOf("S1"), selection.s1) << ::testing::PrintToString(selection.selection);
        EXPECT_EQ(fontOf("S2"), selection.s2) << ::testing::PrintToString(selection.selection);
        EXPECT_EQ(fontOf("S3"), "plain");
        EXPECT_EQ(fontOf("G1"), "plain");
    }
    // Every other role comes from the catalogue model.
    const QModelIndex s1 = findRow(highlight, "S1");
    EXPECT_EQ(s1.data().toString(), "Бетонирование стен");
    EXPECT_EQ(s1.data(StandardsCatalogModel::ItemIdRole).toString(), "S1");
}

TEST_F(HighlightTest, followsAssignmentsToTheSelection)
{
    loadCatalogue();
    highlight.onObjectSelectionChanged({5, 17, 42});

    document->assign(17, "S1", "Volume");
    EXPECT_EQ(fontOf("S1"), "bold");
    document->assign(5, "S3", "Area");
    EXPECT_EQ(fontOf("S3"), "bold italic");
    for (const TolvoObjectId object : {5, 17, 42})
        document->unassign(object, "S1");
    EXPECT_EQ(fontOf("S1"), "plain");

    finishServiceCalls();
    EXPECT_TRUE(shownErrors.isEmpty()) << shownErrors.join('\n').toStdString();
    EXPECT_EQ(fontOf("S1"), "plain");
    EXPECT_EQ(fontOf("S3"), "bold italic");
}

// A change that leaves a selected object with the standard, or that concerns an object outside
// the selection, keeps what the selection carries.
TEST_F(HighlightTest, showsWhatTheSelectedObjectsStillCarry)
{
    loadCatalogue();
    highlight.onObjectSelectionChanged({5, 17, 42});
    document->unassign(5, "S1");
    EXPECT_EQ(fontOf("S1"), "bold italic");

    highlight.onObjectSelectionChanged({42});
    document->assign(17, "S1", "Volume");
    document->unassign(17, "S1");
    document->assign(17, "S3", "Area");
    EXPECT_EQ(fontOf("S1"), "bold");
    EXPECT_EQ(fontOf("S3"), "plain");
    finishServiceCalls();
    EXPECT_TRUE(shownErrors.isEmpty()) << shownErrors.join('\n').toStdString();
}

TEST_F(HighlightTest, followsTheDocumentItIsGiven)
{
    loadCatalogue();
    VorinDocument empty(&factory(), LoadAssignedStandardsPolicy::Off,
                        WebService::VorinDocumentInfo{documentId, documentName, "1", "ЛС-01"});
    highlight.onObjectSelectionChanged({5});
    highlight.setVorinDocument(&empty);
    // The sets stay until the next selection arrives.
    EXPECT_EQ(fontOf("S1"), "bold");
    highlight.onObjectSelectionChanged({5});
    EXPECT_EQ(fontOf("S1"), "plain");

    document->assign(5, "S3", "Area");
    EXPECT_EQ(fontOf("S3"), "plain");
    empty.assign(5, "S2", "Area");
    EXPECT_EQ(fontOf("S2"), "bold");
    finishServiceCalls();
}

TEST_F(HighlightTest, withoutADocumentNothingIsHighlighted)
{
    highlight.setVorinDocument(nullptr);
    highlight.onObjectSelectionChanged({5, 42});
    EXPECT_EQ(fontOf("S1"), "plain");
}

// The service calls made while it lives give up waiting for an answer after one second.
class OneSecondAnswers final
{
public:
    OneSecondAnswers() { WebService::setSoapTimeouts({m_saved.connect, m_saved.send, 1s}); }
    ~OneSecondAnswers() { WebService::setSoapTimeouts(m_saved); }

private:
    const WebService::SoapTimeouts m_saved = WebService::soapTimeouts();
};

// The records of an object as "standard:attribute".
QStringList recordsOf(const VorinDocument &document, TolvoObjectId object)
{
    QStringList records;
    for (const VorinRecord &record : document.records(object))
        records << QString::fromStdString(record.standard + ":" + record.parameter);
    return records;
}

// The service carries out an assignment and an unassignment long after the plug-in gave up
// waiting for their answers: the document, the highlight and the records read afresh from the
// service end alike, and the unassignment needs no second try.
TEST_F(HighlightTest, changesWhoseAnswersTimedOutEndAsTheServiceCarriedThemOut)
{
    loadCatalogue();
    highlight.onObjectSelectionChanged({5, 17});
    const OneSecondAnswers timeout;
    service().faults().injectSequence(
        "SetDataList", {VorinService::Fault::delay(2500ms), VorinService::Fault::delay(2500ms)});

    document->assign(5, "S3", "Area");
    document->unassign(17, "S2");
    ASSERT_TRUE(waitUntil([this] {
        const std::vector<std::string> held = servicePositions();
        return std::count(held.begin(), held.end(), "5:S3:Area") == 1 &&
               std::count(held.begin(), held.end(), "17:S2:Area") == 0;
    }));
    EXPECT_TRUE(
        waitUntil([this] { return document->carries(5, "S3") && !document->carries(17, "S2"); }));

    const auto readAfresh = loadedDocument(LoadAssignedStandardsPolicy::On);
    for (const TolvoObjectId object : {5, 17, 42})
        EXPECT_EQ(recordsOf(*document, object), recordsOf(*readAfresh, object)) << object;
    EXPECT_EQ(fontOf("S3"), "bold italic");
    EXPECT_EQ(fontOf("S2"), "plain");
    EXPECT_EQ(callsOf("SetDataList").size(), 2u);
}

} // namespace
