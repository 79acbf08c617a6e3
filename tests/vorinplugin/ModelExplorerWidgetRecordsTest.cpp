// The main window shows what the documents hold whenever their records, the selection or the
// service's answers arrive, and tells the user of one failure once.
#include "ModelExplorerWidgetFixture.h"
#include "QtTestPrinters.h"

#include <QEvent>
#include <QFont>
#include <QJsonArray>
#include <QSet>

#include <chrono>

using namespace std::chrono_literals;
using VorinService::Fault;

namespace {

// Looks the row up by id and reads its font role, recording a non-fatal failure when the id is not
// shown; a missing row gives an invalid index, whose empty font data reads as not bold.
bool isBold(const QAbstractItemModel *model, const QString &id)
{
    const QModelIndex index = ModelExplorerWidget::findIndexById(model, id);
    EXPECT_TRUE(index.isValid()) << id.toStdString();
    return index.data(Qt::FontRole).value<QFont>().bold();
}

// Counts the paint events a widget receives.
class PaintCount final : public QObject
{
public:
    // The filter goes onto the widget as soon as the counter is made, so only paints after that
    // point are counted.
    explicit PaintCount(QWidget *widget) { widget->installEventFilter(this); }

    int paints = 0;

protected:
    // Counts only Paint events and still returns the base result, so the widget goes on to paint
    // as usual.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

TEST_F(ModelExplorerWidgetTest, aSelectionMadeWhileTheWindowLoadsIsHighlightedOnceReady)
{
    // On the first opening the records arrive after the window is ready; on the next, the
    // project has them already and the catalogue comes last.
    for (const bool reopened : {false, true}) {
        SCOPED_TRACE(reopened ? "reopened" : "first opening");
        if (reopened) {
            // Only the window is replaced: the project keeps its documents and the records it
            // already loaded, which is what makes the catalogue the last thing to arrive here.
            window.reset();
            runner.service().faults().inject("GetDataList",
                                             Fault::delay(200ms).forParamName("standart"));
            window = std::make_unique<ModelExplorerWidget>(project.get(), &factory);
        } else {
            openWindow();
        }
        // Selecting before the toolbar is enabled is the point of the test: the highlight has to
        // be applied once the window becomes ready, not only when a selection arrives.
        window->onTolvoObjectsSelected({5});
        ASSERT_TRUE(waitUntil([this] { return toolBar()->isEnabled(); }));
        finishServiceCalls();
        // The delay is lifted before the assignment below, so only the loading is slowed down.
        runner.service().faults().clearAll();

        // In the test data wall 5 carries S1 and slab 17 carries S2, so selecting 5 should make
        // only S1 bold.
        EXPECT_TRUE(isBold(catalogView()->model(), "S1"));
        EXPECT_FALSE(isBold(catalogView()->model(), "S2"));
        window->onTolvoObjectsSelected({5});
        EXPECT_TRUE(isBold(catalogView()->model(), "S1")) << "after the host repeats it";
    }

    chooseAttribute("Volume");
    selectStandards({"S3"});
    button("propertyView/Assign Standard")->click();
    // Checked before the service answers and again after it, so the row is bold both while the
    // request is pending and once it succeeds.
    EXPECT_TRUE(isBold(catalogView()->model(), "S3"));
    finishServiceCalls();
    EXPECT_TRUE(isBold(catalogView()->model(), "S3"));
    EXPECT_TRUE(shownErrors.isEmpty()) << shownErrors.join('\n').toStdString();
}

TEST_F(ModelExplorerWidgetTest, recordsArrivingAfterADocumentSwitchShowInRowsAndFonts)
{
    runner.service().store().setRecords("document-2", {{42, "S3", "Area"}});
    // The 500 ms delay on the records lets the document switch below happen before any records are
    // loaded.
    runner.service().faults().inject("GetDataListById", Fault::delay(500ms));
    openWindow();
    ASSERT_TRUE(waitUntil([this] { return toolBar()->isEnabled(); }));
    window->onTolvoObjectsSelected({42});
    // With the assigned-only filter on, the catalogue lists just what the selected object carries,
    // so S3 shows only once document-2's records for object 42 arrive.
    button("propertyView/Filter assigned standards")->setChecked(true);

    // Index 1 is the second document, the one given the S3 record above.
    documentList()->setCurrentIndex(1);
    ASSERT_TRUE(currentDocument()->records(42).empty()) << "the records came before the switch";
    EXPECT_FALSE(ModelExplorerWidget::findIndexById(catalogView()->model(), "S3").isValid());
    finishServiceCalls();

    ASSERT_EQ(currentDocument()->assignedStandards(42), std::set<CatalogItemId>{"S3"});
    const QAbstractItemModel *shown = catalogView()->model();
    EXPECT_TRUE(ModelExplorerWidget::findIndexById(shown, "S3").isValid());
    EXPECT_FALSE(ModelExplorerWidget::findIndexById(shown, "S1").isValid());
    EXPECT_TRUE(isBold(shown, "S3"));
}

TEST_F(ModelExplorerWidgetTest, theFlatListOfATopLevelStandardListsTheWholeCatalogue)
{
    openReadyWindow();
    selectStandards({"S4"});

    // S4 is selected first, so the check below can confirm that switching to the flat list keeps
    // the selection.
    button("propertyView/Flat list")->setChecked(true);

    const QAbstractItemModel *list = catalogView()->model();
    QStringList listed;
    for (int row = 0; row < list->rowCount(); ++row) {
        // Each row is read by the role whose value is compared with the catalogue ids, and no row
        // may have children.
        listed << list->index(row, 0).data(Qt::UserRole + 1).toString();
        EXPECT_FALSE(list->hasChildren(list->index(row, 0)));
    }
    EXPECT_EQ(listed, QStringList({"S1", "S2", "S3", "S4"}));
    const QModelIndex s4 = ModelExplorerWidget::findIndexById(list, "S4");
    EXPECT_TRUE(catalogView()->selectionModel()->isRowSelected(s4.row(), s4.parent()));
}

TEST_F(ModelExplorerWidgetTest, oneEstimatePerDocumentAndTheSpinnerStaysUntilTheLastAnswer)
{
    runner.service().store().setRecords("document-2", {{42, "S1", "Volume"}});
    openReadyWindow();
    // The first estimate is answered after 100 ms and the second after 800 ms, so the spinner
    // check falls between the two answers.
    runner.service().faults().injectSequence("CreateDocs",
                                             {Fault::delay(100ms), Fault::delay(800ms)});
    QPushButton *createEstimate = button("propertyView/Create Estimate");

    createEstimate->click();
    // The second click on the same document must not send a second estimate; the expected result
    // is two CreateDocs calls, one per document.
    createEstimate->click();
    documentList()->setCurrentIndex(1);
    createEstimate->click();
    ASSERT_TRUE(waitUntil([this] { return host.messageBoxes().size() == 1; }))
        << shownErrors.join('\n').toStdString();
    EXPECT_TRUE(spinner()->spinning()) << "the second document's estimate still runs";
    ASSERT_TRUE(waitUntil([this] { return host.messageBoxes().size() == 2; }));

    EXPECT_FALSE(spinner()->spinning());
    const auto calls = runner.service().recorder().callsOf("CreateDocs");
    // Each estimate is sent once its own rows are gathered, so the two may arrive in either order.
    QStringList estimated;
    for (const auto &call : calls)
        estimated << call.request["Data"]["IdDocument"].toString();
    // Sorting removes the dependence on the order in which the requests arrive.
    estimated.sort();
    EXPECT_EQ(estimated, QStringList({"document-1", "document-2"}));
    EXPECT_TRUE(shownErrors.isEmpty()) << shownErrors.join('\n').toStdString();
}

TEST_F(ModelExplorerWidgetTest, theFailedRequestsOfOneAssignmentAreShownInOneMessage)
{
    openReadyWindow();
    window->onTolvoObjectsSelected({5, 42, 43});
    chooseAttribute("NetVolume");
    selectStandards({"S2", "S3"});
    // Every SetDataList call now fails, so all requests of the assignment are refused.
    runner.service().faults().inject("SetDataList", Fault::httpStatus(503));

    button("propertyView/Assign Standard")->click();
    finishServiceCalls();

    // Three objects times two standards gives six requests, and each refusal adds one line to the
    // single message.
    EXPECT_EQ(positionRequests().size(), 6);
    ASSERT_EQ(shownErrors.size(), 1) << shownErrors.join("\n--\n").toStdString();
    const QStringList lines = shownErrors[0].split('\n');
    ASSERT_EQ(lines.size(), 6) << shownErrors[0].toStdString();
    EXPECT_TRUE(lines[0].startsWith(
        "VorinDocument/Failed to assign standard 06-01-002 \"Опалубка\" to object 5: "));
    EXPECT_TRUE(lines[5].startsWith(
        "VorinDocument/Failed to assign standard 15-02-001 \"Штукатурка\" to object 43: "));
    // Each refusal takes its assignment back, so none of the three objects keeps S2 or S3.
    for (const TolvoObjectId object : {5, 42, 43}) {
        const std::set<CatalogItemId> assigned = currentDocument()->assignedStandards(object);
        EXPECT_EQ(assigned.count("S2") + assigned.count("S3"), 0u) << object;
    }
    EXPECT_FALSE(isBold(catalogView()->model(), "S3"));
    EXPECT_TRUE(errorBoxes().empty());
}

// The view paints the highlight's fonts only when it repaints. An answer that changes the current
// document after the action that sent it (here a refusal that takes an assignment back) repaints
// the catalogue too, or the row would stay bold although the object no longer carries it.
TEST_F(ModelExplorerWidgetTest, anAnswerThatChangesTheCurrentDocumentRepaintsTheCatalogue)
{
    openReadyWindow();
    window->show();
    // The window has to be on screen for its viewport to receive paint events at all.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->onTolvoObjectsSelected({5});
    chooseAttribute("Volume");
    selectStandards({"S3"});
    const PaintCount catalogue(catalogView()->viewport());
    // Only the first SetDataList is refused, and only after 300 ms, so the row first shows as bold
    // before it is taken back.
    runner.service().faults().injectSequence("SetDataList",
                                             {Fault::soapFault("Отказано", "").after(300ms)});

    button("propertyView/Assign Standard")->click();
    // This first paint shows the assignment made before the answer; the counter is hooked up only
    // after it.
    ASSERT_TRUE(waitUntil([&catalogue] { return catalogue.paints > 0; }));
    // -1 means the take-back has not happened yet; the slot stores the paint count at the moment
    // the assignment is removed.
    int paintsAtTakeBack = -1;
    QObject::connect(
        currentDocument(), &VorinDocument::standardAssignmentChanged, window.get(),
        [&catalogue, &paintsAtTakeBack](TolvoObjectId, const CatalogItemId &, bool assigned) {
            if (!assigned)
                paintsAtTakeBack = catalogue.paints;
        });
    ASSERT_TRUE(waitUntil([&paintsAtTakeBack] { return paintsAtTakeBack >= 0; }));

    // A paint after the take-back is the repaint that clears the bold font.
    EXPECT_TRUE(waitUntil([&] { return catalogue.paints > paintsAtTakeBack; }));
    EXPECT_FALSE(isBold(catalogView()->model(), "S3"));
    EXPECT_EQ(shownErrors.size(), 1) << shownErrors.join("\n--\n").toStdString();
}

TEST_F(ModelExplorerWidgetTest, anOutageWhileTheWindowOpensIsShownInOneMessage)
{
    runner.service().faults().inject("GetDocsByBuildingObject", Fault::httpStatus(503));
    // The documents and the catalogue both fail, and the two failures have to end up in one
    // message.
    runner.service().faults().inject("GetDataList", Fault::httpStatus(503));

    openWindow();
    ASSERT_TRUE(waitUntil([this] { return !spinner()->spinning(); }));
    finishServiceCalls();
    // The short wait gives a second message time to appear once the calls have finished, so the
    // size check below can catch it.
    QTest::qWait(100);

    ASSERT_EQ(shownErrors.size(), 1) << shownErrors.join("\n--\n").toStdString();
    EXPECT_TRUE(shownErrors[0].startsWith("не удалось загрузить сметные документы.\n(ошибка: "))
        << shownErrors[0].toStdString();
    EXPECT_TRUE(shownErrors[0].contains("\n\nНе удалось инициализировать плагин ("));
    EXPECT_FALSE(toolBar()->isEnabled());
}

TEST_F(ModelExplorerWidgetTest, aHostFailureWhileTheCatalogueFollowsTheSelectionIsLogged)
{
    openReadyWindow();
    window->onTolvoObjectsSelected({5});
    button("Показывать только рекомендуемые")->setChecked(true);
    // From here on every host lookup fails, so the next selection runs into the failure while the
    // recommended filter follows it.
    host.faults().failAlways("IModelObjectCollection::GetById", E_FAIL,
                             QStringLiteral("host busy"));

    // The failure must stay inside the widget: it goes to the log as a critical line and leaves
    // the toolbar enabled.
    EXPECT_NO_THROW(window->onTolvoObjectsSelected({17}));
    host.faults().clear();

    EXPECT_FALSE(log.criticals().filter("host busy").isEmpty())
        << log.lines().join('\n').toStdString();
    EXPECT_TRUE(toolBar()->isEnabled());
}

// The service refuses an assignment while the unassign-all confirmation is open, which takes the
// listed standard back: every object the confirmation listed still ends without its standards,
// here and on the service, and nothing but the refusal is shown.
TEST_F(ModelExplorerWidgetTest, unassignAllRemovesWhatItListedWhateverAnswersArriveMeanwhile)
{
    openReadyWindow();
    window->onTolvoObjectsSelected({5, 17});
    // Only the first SetDataList, the one for the direct assignment below, is refused after 300
    // ms.
    runner.service().faults().injectSequence("SetDataList",
                                             {Fault::soapFault("Отказано", "").after(300ms)});
    // Wall 5 already carries S1, so it now holds 2 records; the refusal brings it back to 1.
    currentDocument()->assign(5, "S3", "Volume");

    const ConfirmationAnswer confirm(QMessageBox::Ok, [this] {
        // Runs while the box is open, so the take-back lands between the listing and the Ok;
        // waiting for 1 record on object 5 means the refusal has arrived.
        EXPECT_TRUE(waitUntil([this] { return currentDocument()->records(5).size() == 1; }));
    });
    button("Отменить назначения всех нормативов")->click();
    finishServiceCalls();

    // The details still name the standard that the refusal took back, because the listing was made
    // before it arrived.
    EXPECT_TRUE(confirm.details.contains("Норматив: НР, Штукатурка\n"));
    const VorinService::ServiceData held = runner.service().store().snapshot();
    for (const TolvoObjectId object : {5, 17}) {
        EXPECT_TRUE(currentDocument()->records(object).empty()) << object;
        // Checks the service's first document as well, so no record is left for any of the listed
        // objects.
        for (const VorinService::EstimateRecord &record : held.documents.at(0).records)
            EXPECT_NE(record.objectId, object) << record.standard;
    }
    EXPECT_TRUE(errorBoxes().empty());
    ASSERT_EQ(shownErrors.size(), 1) << shownErrors.join("\n--\n").toStdString();
    EXPECT_TRUE(shownErrors[0].startsWith(
        "VorinDocument/Failed to assign standard 15-02-001 \"Штукатурка\" to object 5: "));
}

// The window is ready before the current document's records arrive. Assigning and unassigning
// wait for them; an estimate asked for meanwhile waits too, and carries every record the service
// holds.
TEST_F(ModelExplorerWidgetTest, untilTheRecordsArriveNothingWritesWithoutThem)
{
    // Delaying the records keeps the window ready but without them for about half a second.
    runner.service().faults().inject("GetDataListById", Fault::delay(500ms));
    openWindow();
    ASSERT_TRUE(waitUntil([this] { return toolBar()->isEnabled(); }));
    const QStringList recordActions{"propertyView/Assign Standard",
                                    "propertyView/Unassign Standard",
                                    "Отменить назначения всех нормативов"};
    for (const QString &action : recordActions)
        EXPECT_FALSE(button(action)->isEnabled()) << action.toStdString();

    button("propertyView/Create Estimate")->click();
    // The estimate waits for the records rather than being sent without them.
    EXPECT_TRUE(spinner()->spinning());
    ASSERT_TRUE(
        waitUntil([this] { return !host.messageBoxes().empty() || !shownErrors.isEmpty(); }));

    EXPECT_TRUE(shownErrors.isEmpty()) << shownErrors.join('\n').toStdString();
    const auto estimates = runner.service().recorder().callsOf("CreateDocs");
    ASSERT_EQ(estimates.size(), 1u);
    QSet<QString> objects;
    for (const QJsonValue item : estimates[0].request["Data"]["bimRequestList"].toArray())
        objects << item["ParamId"].toString();
    // Objects 5, 17 and 43 are all the objects the service's records name for this document, so
    // the estimate was built from the full set of records.
    EXPECT_EQ(objects, (QSet<QString>{"5", "17", "43"}));
    for (const QString &action : recordActions)
        EXPECT_TRUE(button(action)->isEnabled()) << action.toStdString();
}

// Records that cannot be loaded are shown as such, and the actions that change records stay
// off; choosing the document again asks for its records again.
TEST_F(ModelExplorerWidgetTest, recordsThatCannotBeLoadedAreShownAndAskedForAgain)
{
    runner.service().faults().inject("GetDataListById", Fault::httpStatus(503));
    openReadyWindow();
    ASSERT_TRUE(waitUntil([this] { return !shownErrors.isEmpty(); }));
    EXPECT_TRUE(shownErrors[0].startsWith(
        "не удалось загрузить назначения нормативов сметы ЛС-01 Локальная смета № 1.\n(ошибка: "))
        << shownErrors[0].toStdString();
    EXPECT_FALSE(button("propertyView/Assign Standard")->isEnabled());

    runner.service().faults().clearAll();
    documentList()->setCurrentIndex(1);
    // Switching away and back asks for the records again, now without the fault.
    documentList()->setCurrentIndex(0);
    ASSERT_TRUE(waitUntil([this] { return button("propertyView/Assign Standard")->isEnabled(); }));
    EXPECT_EQ(currentDocument()->records(5).size(), 1u);
    // The successful reload adds no new message, so only the first failure is shown.
    EXPECT_EQ(shownErrors.size(), 1);
}
