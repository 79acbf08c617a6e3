/*
 * Drives the plug-in's main window through the shared fixture against a scripted service and a
 * recording host. Each test opens the window, waits until documents and catalogue have loaded
 * behind the spinner, then acts as the user would: selecting objects, choosing an attribute,
 * selecting standards, toggling filters, searching and clicking buttons. Results are read from the
 * panels, the catalogue view's current model, the service's recorded position requests, the host's
 * message boxes, the shown-error list and the log. Faults injected into the service or the host
 * drive the failure paths, and the fixture's data fixes which objects carry which standards.
 */
#include "ModelExplorerWidgetFixture.h"
#include "ObjectMaterialsView.h"
#include "ObjectParametersView.h"
#include "QtTestPrinters.h"
#include "ShowErrorFunctor.h"
#include "StandardsCatalog.h"

#include <QtBrowserItem.h>
#include <QtProperty.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <set>

namespace {

TEST_F(ModelExplorerWidgetTest, loadsDocumentsAndCatalogueBehindTheSpinner)
{
    // Opened without waiting, so the pending state can be checked before the load finishes.
    openWindow();

    EXPECT_TRUE(spinner()->spinning());
    EXPECT_FALSE(toolBar()->isEnabled());
    // ASSERT rather than EXPECT, so that nothing below runs against a window that never finished
    // loading.
    ASSERT_TRUE(waitUntil([this] { return toolBar()->isEnabled(); }));

    EXPECT_FALSE(spinner()->spinning());
    EXPECT_EQ(window->windowTitle(), "ModelExplorerWidget/windowTitle");
    EXPECT_TRUE(window->styleSheet().contains("QToolBar"));
    // A non-null 16 by 16 pixmap shows that the button's icon was actually found.
    EXPECT_FALSE(button("propertyView/Assign Standard")->icon().pixmap(16, 16).isNull());
    ASSERT_EQ(documentList()->count(), 2);
    EXPECT_EQ(documentList()->itemText(0), "ЛС-01 Локальная смета № 1");
    EXPECT_EQ(documentList()->itemText(1), "ЛС-02 Локальная смета № 2");
    const QAbstractItemModel *catalogue = catalogView()->model();
    // Three top-level groups; the first holds two standards.
    ASSERT_EQ(catalogue->rowCount(), 3);
    EXPECT_EQ(catalogue->index(0, 0).data().toString(), "Бетонные работы");
    EXPECT_EQ(catalogue->rowCount(catalogue->index(0, 0)), 2);
    EXPECT_NE(factory.standardsCatalog, nullptr) << "assignments need the catalogue in the factory";
    EXPECT_TRUE(shownErrors.isEmpty()) << shownErrors.join('\n').toStdString();
}

// Both panels let the user drag the column border from 150 pixels, keep their header and
// draw every row on the same background, also once the window is laid out.
TEST_F(ModelExplorerWidgetTest, bothPanelsCarryTheirColumnAndRowSettings)
{
    openWindow();
    window->show();
    // One pass of the event loop applies the pending layout before the panels' settings are read.
    QCoreApplication::processEvents();

    const QList<PropertyView::ObjectPropertyView *> panels = {
        window->findChild<PropertyView::ObjectParametersView *>(),
        window->findChild<PropertyView::ObjectMaterialsView *>()};
    for (const PropertyView::ObjectPropertyView *panel : panels) {
        // findChild returns null when no such panel exists; the ASSERT ends the test before that
        // pointer is used.
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->resizeMode(), QtTreePropertyBrowser::Interactive);
        EXPECT_TRUE(panel->isHeaderVisible());
        EXPECT_FALSE(panel->alternatingRowColors());
        EXPECT_EQ(panel->splitterPosition(), 150);
    }
}

TEST_F(ModelExplorerWidgetTest, documentsFromTheProjectsCacheStillWaitForTheCatalogue)
{
    openReadyWindow();
    // Only the window is dropped; the project keeps the documents it loaded, which is the cache
    // the new window reads.
    window.reset();
    // The 300 ms delay holds back every GetDataList call, so the catalogue is still pending when
    // the check runs 100 ms later.
    runner.service().faults().inject("GetDataList",
                                     VorinService::Fault::delay(std::chrono::milliseconds(300)));

    window = std::make_unique<ModelExplorerWidget>(project.get(), &factory);
    QTest::qWait(100);
    EXPECT_EQ(documentList()->count(), 2) << "the cached documents are there at once";
    EXPECT_FALSE(toolBar()->isEnabled());
    EXPECT_TRUE(spinner()->spinning());

    EXPECT_TRUE(waitUntil([this] { return toolBar()->isEnabled(); }));
}

TEST_F(ModelExplorerWidgetTest, aProjectWithoutDocumentsSaysSoAndStaysDisabled)
{
    // "project-2" has no estimate documents in the service data.
    openWindow("project-2");

    ASSERT_TRUE(waitUntil([this] { return !shownErrors.isEmpty(); }));
    // After the first error, a short wait gives any second error time to arrive, so the size check
    // below catches duplicates.
    QTest::qWait(200);

    ASSERT_EQ(shownErrors.size(), 1) << shownErrors.join('\n').toStdString();
    // The document error and the plug-in's initialisation failure come in one text, separated by a
    // blank line; only the prefix is compared.
    EXPECT_TRUE(shownErrors.at(0).startsWith(
        "не найдены сметные документы для объекта строительства project-2\n\n"
        "Не удалось инициализировать плагин ("))
        << shownErrors.at(0).toStdString();
    EXPECT_FALSE(spinner()->spinning());
    EXPECT_FALSE(toolBar()->isEnabled());
    EXPECT_TRUE(window->estimatedObjectIds().empty());
}

TEST_F(ModelExplorerWidgetTest, aFailedCatalogueLoadIsShownAndLeavesTheToolbarDisabled)
{
    // The 500 answer applies only to calls with a parameter named "standart", so the documents
    // still load (checked below) while the catalogue fails.
    runner.service().faults().inject("GetDataList",
                                     VorinService::Fault::httpStatus(500).forParamName("standart"));

    openWindow();

    ASSERT_TRUE(waitUntil([this] { return !shownErrors.isEmpty(); }));
    ASSERT_TRUE(waitUntil([this] { return documentList()->count() == 2; }));
    QTest::qWait(200);
    EXPECT_EQ(shownErrors.size(), 1) << shownErrors.join('\n').toStdString();
    EXPECT_TRUE(shownErrors.at(0).startsWith("Не удалось инициализировать плагин ("));
    // Exactly one log line, so the failure is logged once.
    EXPECT_EQ(log.lines().filter("load catalog error").size(), 1);
    EXPECT_FALSE(spinner()->spinning());
    EXPECT_FALSE(toolBar()->isEnabled());
}

TEST_F(ModelExplorerWidgetTest, aSelectionReachesThePanelsAndTheCatalogueHighlight)
{
    openReadyWindow();

    // Object 5 carries S1 but not S2, which shows as a bold font on S1 only.
    window->onTolvoObjectsSelected({5});

    EXPECT_TRUE(rowTexts().contains("Volume")) << rowTexts().join(',').toStdString();
    const QModelIndex s1 = ModelExplorerWidget::findIndexById(catalogView()->model(), "S1");
    const QModelIndex s2 = ModelExplorerWidget::findIndexById(catalogView()->model(), "S2");
    EXPECT_TRUE(s1.data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(s2.data(Qt::FontRole).value<QFont>().bold());

    button("propertyView/Filter assigned standards")->setChecked(true);
    // The filter puts another model behind the view, so the model is fetched again rather than
    // reusing the earlier indices.
    const QAbstractItemModel *filtered = catalogView()->model();
    EXPECT_TRUE(ModelExplorerWidget::findIndexById(filtered, "S1").isValid());
    EXPECT_FALSE(ModelExplorerWidget::findIndexById(filtered, "S2").isValid());

    // Object 17 carries S2 and not S1; the filtered result is recomputed for the new selection.
    window->onTolvoObjectsSelected({17});
    EXPECT_FALSE(ModelExplorerWidget::findIndexById(catalogView()->model(), "S1").isValid())
        << "the filter follows the selection";
    EXPECT_TRUE(ModelExplorerWidget::findIndexById(catalogView()->model(), "S2").isValid());
}

TEST_F(ModelExplorerWidgetTest, aRepeatedSelectionKeepsTheAttributeAndAnotherOrderClearsIt)
{
    openReadyWindow();
    window->onTolvoObjectsSelected({5, 42});
    chooseAttribute("Volume");
    selectStandards({"S3"});

    // The same ids in the same order count as no change, so the chosen attribute survives and the
    // assignment passes without an error box.
    window->onTolvoObjectsSelected({5, 42});
    button("propertyView/Assign Standard")->click();
    EXPECT_TRUE(errorBoxes().empty());

    // The same objects in another order count as a new selection and clear the attribute.
    window->onTolvoObjectsSelected({42, 5});
    button("propertyView/Assign Standard")->click();
    ASSERT_EQ(errorBoxes().size(), 1u);
    EXPECT_EQ(errorBoxes()[0].text, "Calculation attribute is not selected.");
}

TEST_F(ModelExplorerWidgetTest, assigningTwoStandardsToThreeObjectsSendsSixRequestsInOrder)
{
    openReadyWindow();
    window->onTolvoObjectsSelected({5, 42, 43});
    chooseAttribute("NetVolume");
    selectStandards({"S2", "S3"});

    button("propertyView/Assign Standard")->click();
    // Position requests are read only after the pending service calls have been let through.
    finishServiceCalls();

    // Two standards times three objects gives six requests, grouped by standard, with objects in
    // selection order inside each group.
    EXPECT_EQ(
        positionRequests(),
        QStringList({"SetPosition 5 06-01-002 NetVolume", "SetPosition 42 06-01-002 NetVolume",
                     "SetPosition 43 06-01-002 NetVolume", "SetPosition 5 15-02-001 NetVolume",
                     "SetPosition 42 15-02-001 NetVolume", "SetPosition 43 15-02-001 NetVolume"}));
    EXPECT_EQ(currentDocument()->assignedStandards(42), (std::set<CatalogItemId>{"S2", "S3"}));
    EXPECT_TRUE(errorBoxes().empty());
    EXPECT_TRUE(shownErrors.isEmpty()) << shownErrors.join('\n').toStdString();
}

TEST_F(ModelExplorerWidgetTest, aMissingPreconditionIsShownInAHostErrorBox)
{
    // Each case leaves out exactly one precondition of the clicked button and names the error box
    // it expects.
    struct Case
    {
        const char *name;
        std::vector<TolvoObjectId> objects;
        std::vector<QString> standards;
        bool chooseAttribute;
        const char *button;
        const char *title;
        const char *text;
    };
    const Case cases[] = {
        {"assign without standard",
         {5},
         {},
         true,
         "propertyView/Assign Standard",
         "Standard assignment error",
         "No standard selected for assignment"},
        {"assign without object",
         {},
         {"S1"},
         false,
         "propertyView/Assign Standard",
         "Standard assignment error",
         "Model object is not selected."},
        {"assign without attribute",
         {5},
         {"S1"},
         false,
         "propertyView/Assign Standard",
         "Standard assignment error",
         "Calculation attribute is not selected."},
        {"unassign without standard",
         {5},
         {},
         false,
         "propertyView/Unassign Standard",
         "Standard unassingment error",
         "No standard selected for assignment"},
        {"unassign without object",
         {},
         {"S1"},
         false,
         "propertyView/Unassign Standard",
         "Standard unassingment error",
         "Model object is not selected."},
    };
    openReadyWindow();
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        host.clearMessageBoxes();
        // Selecting object 99 first makes the case's own selection a change even when it equals
        // the previous case's, so an attribute chosen earlier does not carry over.
        window->onTolvoObjectsSelected({99});
        // An empty list deselects every object, for the cases without an object.
        window->onTolvoObjectsSelected(test.objects);
        if (test.chooseAttribute)
            chooseAttribute("Volume");
        selectStandards(test.standards);

        button(QString::fromUtf8(test.button))->click();

        ASSERT_EQ(errorBoxes().size(), 1u);
        EXPECT_EQ(errorBoxes()[0].title, QString::fromUtf8(test.title));
        EXPECT_EQ(errorBoxes()[0].text, QString::fromUtf8(test.text));
    }
    // No case may have reached the service.
    finishServiceCalls();
    EXPECT_TRUE(positionRequests().isEmpty());
}

TEST_F(ModelExplorerWidgetTest, unassigningStopsAtTheFirstObjectThatLacksTheStandard)
{
    openReadyWindow();
    // Object 5 carries S1 and object 17 does not.
    window->onTolvoObjectsSelected({5, 17});
    selectStandards({"S1"});

    button("propertyView/Unassign Standard")->click();
    finishServiceCalls();

    // The request for object 5 is sent, and the run stops at 17 with no request for it.
    EXPECT_EQ(positionRequests(), QStringList{"DelPosition 5 06-01-001 Volume"});
    ASSERT_EQ(errorBoxes().size(), 1u);
    EXPECT_EQ(errorBoxes()[0].title, "Standard unassingment error");
    EXPECT_EQ(errorBoxes()[0].text, "invalid standard is tried to unassign");
    // Object 5's removal stands after the later failure.
    EXPECT_TRUE(currentDocument()->records(5).empty());
}

TEST_F(ModelExplorerWidgetTest, unassignAllListsTheSelectionAndUnassignsOnlyWhenConfirmed)
{
    openReadyWindow();
    window->onTolvoObjectsSelected({5, 42});
    const QString expectedDetails = "Элемент: 5 (Стена):\n"
                                    "Норматив: НР, Бетонирование\n"
                                    "Расчетный параметр: Volume\n"
                                    "------------------------------------\n"
                                    "Элемент: 42 (Стена 2):\n"
                                    "------------------------------------\n";
    {
        ConfirmationAnswer cancel(QMessageBox::Cancel);
        button("Отменить назначения всех нормативов")->click();
        // The details list each selected object with its standards and attribute; object 42 has
        // none, so only the separator follows it.
        EXPECT_EQ(cancel.text, "Отменить назначение всех нормативов для всех выбранных элементов?");
        EXPECT_EQ(cancel.details, expectedDetails);
    }
    finishServiceCalls();
    EXPECT_TRUE(positionRequests().isEmpty());

    ConfirmationAnswer confirm(QMessageBox::Ok);
    button("Отменить назначения всех нормативов")->click();
    finishServiceCalls();

    EXPECT_EQ(confirm.details, expectedDetails);
    // Only object 5 carried a standard, so one deletion is sent.
    EXPECT_EQ(positionRequests(), QStringList{"DelPosition 5 06-01-001 Volume"});
    const std::vector<TolvoObjectId> estimated = window->estimatedObjectIds();
    // Compared as sets, since the order of the returned ids is not part of the check.
    EXPECT_EQ(std::set<TolvoObjectId>(estimated.begin(), estimated.end()),
              (std::set<TolvoObjectId>{17, 43}));
}

TEST_F(ModelExplorerWidgetTest, createEstimateReachesTheServiceAndReportsTheDocument)
{
    openReadyWindow();

    button("propertyView/Create Estimate")->click();
    // The spinner runs while CreateDocs is pending.
    EXPECT_TRUE(spinner()->spinning());
    // The wait ends on either outcome, so a failure shows its error text in the assertion below
    // instead of a timeout.
    ASSERT_TRUE(
        waitUntil([this] { return !host.messageBoxes().empty() || !shownErrors.isEmpty(); }));

    EXPECT_FALSE(spinner()->spinning());
    EXPECT_EQ(runner.service().recorder().callsOf("CreateDocs").size(), 1u);
    ASSERT_EQ(host.messageBoxes().size(), 1u) << shownErrors.join('\n').toStdString();
    EXPECT_EQ(host.messageBoxes()[0].type, 1);
    EXPECT_EQ(host.messageBoxes()[0].title, "Передача сметных данных");
    EXPECT_EQ(host.messageBoxes()[0].text, "Смета \"ЛС-01 Локальная смета № 1\" обновлена.");
}

TEST_F(ModelExplorerWidgetTest, aFailedEstimateIsShownAsAnError)
{
    openReadyWindow();
    // CreateDocs answers with an error message; the shown error starts with the estimate-error
    // heading and a blank line.
    runner.service().faults().inject("CreateDocs",
                                     VorinService::Fault::errorAnswer(std::string("занято")));

    button("propertyView/Create Estimate")->click();
    ASSERT_TRUE(waitUntil([this] { return !shownErrors.isEmpty(); }));

    EXPECT_TRUE(shownErrors.at(0).startsWith("Ошибка создания сметы:\n\n"))
        << shownErrors.at(0).toStdString();
    EXPECT_FALSE(spinner()->spinning());
    EXPECT_TRUE(host.messageBoxes().empty());
}

TEST_F(ModelExplorerWidgetTest, changingTheDocumentKeepsTheFilterAndRecomputesIt)
{
    openReadyWindow();
    window->onTolvoObjectsSelected({5});
    button("propertyView/Filter assigned standards")->setChecked(true);
    ASSERT_TRUE(ModelExplorerWidget::findIndexById(catalogView()->model(), "S1").isValid());

    // The second document has no estimated objects, so S1 drops out of the filtered catalogue
    // while the filter button stays checked.
    documentList()->setCurrentIndex(1);

    EXPECT_EQ(window->estimatedObjectIds(), std::vector<TolvoObjectId>{});
    EXPECT_FALSE(ModelExplorerWidget::findIndexById(catalogView()->model(), "S1").isValid());
    EXPECT_TRUE(button("propertyView/Filter assigned standards")->isChecked());
}

TEST_F(ModelExplorerWidgetTest, theFlatListShowsTheStandardsOfTheSelectedGroupAndReturns)
{
    openReadyWindow();
    QPushButton *flatList = button("propertyView/Flat list");
    // The flat list stays disabled until a standard is selected.
    EXPECT_FALSE(flatList->isEnabled());
    selectStandards({"S2"});
    ASSERT_TRUE(flatList->isEnabled());

    flatList->setChecked(true);
    const QModelIndex s2 = ModelExplorerWidget::findIndexById(catalogView()->model(), "S2");
    ASSERT_TRUE(s2.isValid());
    // The flat list shows S2 under its own group, whose id G1 is read from role Qt::UserRole + 1;
    // S3, from another group, is left out, and S2 stays selected.
    EXPECT_EQ(s2.parent().data(Qt::UserRole + 1).toString(), "G1");
    EXPECT_FALSE(ModelExplorerWidget::findIndexById(catalogView()->model(), "S3").isValid());
    EXPECT_TRUE(catalogView()->selectionModel()->isRowSelected(s2.row(), s2.parent()));

    flatList->setChecked(false);
    // Switching back restores the whole catalogue.
    EXPECT_TRUE(ModelExplorerWidget::findIndexById(catalogView()->model(), "S3").isValid());
}

// A keystroke that keeps the selected standard in the result keeps it selected; one that leaves
// it out takes away the flat list, which needs a selected standard.
TEST_F(ModelExplorerWidgetTest, theSearchKeepsTheSelectedStandardWhileItIsShown)
{
    openReadyWindow();
    auto *search = toolBar()->findChild<QLineEdit *>();
    QPushButton *flatList = button("propertyView/Flat list");
    // "06-01" matches both S1 and S2, so S1 can be selected in the result.
    search->setText("06-01");
    selectStandards({"S1"});
    ASSERT_TRUE(flatList->isEnabled());

    // The narrower text still matches S1, so its selection and the flat list remain.
    search->setText("06-01-001");
    const QModelIndex s1 = ModelExplorerWidget::findIndexById(catalogView()->model(), "S1");
    ASSERT_TRUE(s1.isValid());
    EXPECT_TRUE(catalogView()->selectionModel()->isRowSelected(s1.row(), s1.parent()));
    EXPECT_TRUE(flatList->isEnabled());

    // This text excludes S1: the selection is cleared and the flat list is disabled with it.
    search->setText("06-01-002");
    EXPECT_FALSE(catalogView()->selectionModel()->hasSelection());
    EXPECT_FALSE(flatList->isEnabled());
}

TEST_F(ModelExplorerWidgetTest, cancellingTheSearchShowsTheWholeCatalogueAgain)
{
    openReadyWindow();
    auto *search = toolBar()->findChild<QLineEdit *>();
    // The search matches S3's text and not S1's.
    search->setText("штукат");
    EXPECT_FALSE(ModelExplorerWidget::findIndexById(catalogView()->model(), "S1").isValid());
    EXPECT_TRUE(ModelExplorerWidget::findIndexById(catalogView()->model(), "S3").isValid());

    button("propertyView/CancelSearch")->click();

    EXPECT_TRUE(search->text().isEmpty());
    EXPECT_TRUE(ModelExplorerWidget::findIndexById(catalogView()->model(), "S1").isValid());
}

TEST_F(ModelExplorerWidgetTest, unassignAllStopsAtAStandardTheCatalogueLacks)
{
    openReadyWindow();
    // Object 43 carries a standard the catalogue does not contain.
    window->onTolvoObjectsSelected({5, 43});

    ConfirmationAnswer cancel(QMessageBox::Cancel);
    button("Отменить назначения всех нормативов")->click();

    // The lookup fails before any confirmation is asked, and before any deletion.
    EXPECT_TRUE(cancel.text.isEmpty()) << "no confirmation is asked";
    ASSERT_EQ(errorBoxes().size(), 1u);
    EXPECT_EQ(errorBoxes()[0].title, "Standard unassingment error");
    EXPECT_EQ(errorBoxes()[0].text, "Cound not get standard from catalog");
    finishServiceCalls();
    EXPECT_TRUE(positionRequests().isEmpty());
    // Object 5's record is still there, since the run stopped before any request.
    EXPECT_EQ(currentDocument()->records(5).size(), 1u);
}

} // namespace

// The host's message box fails in every path that shows an error of the main window or of its
// documents: the show-error functor throws inside the result's handler, nothing reaches Qt's
// event loop, and the failure is logged at critical level with the path that hit it.
TEST_F(ModelExplorerWidgetTest, aFailingMessageBoxInAnyErrorPathIsLoggedAndGoesNoFurther)
{
    // Each path provokes one error and names the boundary whose log line is expected.
    struct FailingPath
    {
        const char *name;
        std::function<void()> provoke;
        const char *boundary;
    };
    const FailingPath paths[] = {
        {"documents missing", [this] { openWindow("project-2"); }, "Main window load"},
        {"catalogue failed",
         [this] {
             runner.service().faults().inject(
                 "GetDataList", VorinService::Fault::httpStatus(500).forParamName("standart"));
             openWindow();
         },
         "Main window load"},
        {"estimate failed",
         [this] {
             openReadyWindow();
             runner.service().faults().inject(
                 "CreateDocs", VorinService::Fault::errorAnswer(std::string("занято")));
             button("propertyView/Create Estimate")->click();
         },
         "Create Estimate"},
        {"record operation rejected",
         [this] {
             openReadyWindow();
             runner.service().faults().inject("SetDataList", VorinService::Fault::httpStatus(500));
             // The assignment is made on the document directly, so the rejected SetDataList call
             // reaches the document's own error path.
             currentDocument()->assign(5, "S3", "Area");
         },
         "Record operation"},
    };
    // The real show-error functor is used, so the host's failing message box is called on every
    // path.
    showError = makeShowErrorFunctor(_bstr_t(L"Ошибка"));
    // The host's ShowMessageBox returns E_FAIL on every call.
    host.faults().failAlways("IUI::ShowMessageBox", E_FAIL, QStringLiteral("no message box"));
    for (const FailingPath &path : paths) {
        SCOPED_TRACE(path.name);
        path.provoke();
        // The expected critical line is "<boundary> could not show the error:".
        const QString logged = QStringLiteral("%1 could not show the error:").arg(path.boundary);
        EXPECT_TRUE(waitUntil([&] { return !log.criticals().filter(logged).isEmpty(); }))
            << log.criticals().join('\n').toStdString();
        // The window is dropped before the project, because it was built on the project's raw
        // pointer; faults are cleared so the next path starts clean.
        window.reset();
        project.reset();
        runner.service().faults().clearAll();
    }
    // No error box is recorded, since every call to show one failed.
    EXPECT_TRUE(errorBoxes().empty());
}
