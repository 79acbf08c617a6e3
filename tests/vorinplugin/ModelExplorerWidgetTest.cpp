#include "ModelExplorerWidget.h"
#include "CapturedLog.h"
#include "ComErrorHandler.h"
#include "CommandFactory.h"
#include "ObjectMaterialsView.h"
#include "ObjectParametersView.h"
#include "PluginFunctors.h"
#include "PluginSettings.h"
#include "QtTestPrinters.h"
#include "ServiceRunner.h"
#include "StandInService.h"
#include "StandardsCatalog.h"
#include "VorinDocument.h"
#include "VorinProject.h"
#include "WaitingSpinnerWidget.h"

#include <QtBrowserItem.h>
#include <QtProperty.h>
#include <StandInHost.h>
#include <model/ObjectTypes.h>
#include <model/QuantityKinds.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QtTest/QTest>

#include <comdef.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

const char rootId[] = "00000000-0000-0000-0000-000000000000";

// Two documents of project-1: the first carries S1 on the wall 5, S2 on the slab 17 and S9,
// which the catalogue lacks, on the wall 43.
VorinService::ServiceData serviceData()
{
    VorinService::ServiceData data;
    data.credentials = {"estimator", "secret"};
    data.constructionProjects = {{"project-1", "Жилой дом"}, {"project-2", "Школа"}};
    data.catalog = {
        {"G1", "Бетонные работы", "06", "", rootId, "НР", "", {}},
        {"S1", "Бетонирование", "06-01-001", "м3", "G1", "НР", "Volume", {}},
        {"S2", "Опалубка", "06-01-002", "м2", "G1", "НР", "Area", {}},
        {"G2", "Отделочные работы", "15", "", rootId, "НР", "", {}},
        {"S3", "Штукатурка", "15-02-001", "м2", "G2", "НР", "Area", {}},
    };
    VorinService::EstimateDocument first;
    first.id = "document-1";
    first.name = "Локальная смета № 1";
    first.number = "1";
    first.code = "ЛС-01";
    first.constructionProject = "project-1";
    first.records = {{5, "S1", "Volume"}, {17, "S2", "Area"}, {43, "S9", "Volume"}};
    VorinService::EstimateDocument second = first;
    second.id = "document-2";
    second.name = "Локальная смета № 2";
    second.code = "ЛС-02";
    second.records = {};
    data.documents = {first, second};
    return data;
}

Host::QuantitySet quantities(std::initializer_list<std::pair<const char *, double>> values)
{
    Host::QuantitySet set;
    for (const auto &[name, value] : values)
        set[*Host::quantityIdByName(QString::fromLatin1(name))] = value;
    return set;
}

Host::ModelData hostModel()
{
    Host::ModelData model;
    model.projectName = QStringLiteral("Проект");
    Host::ObjectData wall;
    wall.id = 5;
    wall.type = Host::ObjectTypes::wall;
    wall.name = QStringLiteral("Стена");
    wall.quantities = quantities({{"Volume", 2.5}, {"NetVolume", 2.25}});
    Host::ObjectData slab;
    slab.id = 17;
    slab.type = Host::ObjectTypes::slab;
    slab.name = QStringLiteral("Плита");
    slab.quantities = quantities({{"Area", 30}, {"NetVolume", 6}});
    Host::ObjectData secondWall = wall;
    secondWall.id = 42;
    secondWall.name = QStringLiteral("Стена 2");
    Host::ObjectData thirdWall = wall;
    thirdWall.id = 43;
    thirdWall.name = QStringLiteral("Стена 3");
    Host::ObjectData level;
    level.id = 1;
    level.type = Host::ObjectTypes::level;
    level.name = QStringLiteral("Этаж 1");
    model.objects = {level, wall, slab, secondWall, thirdWall};
    return model;
}

bool waitUntil(const std::function<bool()> &done)
{
    return QTest::qWaitFor(done, 10000);
}

// The main window against the stand-in host and the stand-in service over HTTP, made as the
// delegate makes it: over the estimate project of project-1 and the connection's factory.
class ModelExplorerWidgetTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { _set_com_error_handler(comErrorHandler); }
    static void TearDownTestSuite() { _set_com_error_handler(nullptr); }

    ModelExplorerWidgetTest()
    {
        showError = [this](QString text) { shownErrors << text; };
    }
    ~ModelExplorerWidgetTest() override
    {
        window.reset();
        project.reset();
        showError = nullptr;
    }

    void openWindow(const char *serviceProject = "project-1")
    {
        settings.setValue(PluginSettings::VorinProjectUuid, QString::fromLatin1(serviceProject));
        factory.buildingObject = std::string(serviceProject);
        project =
            std::make_unique<VorinProject>(&factory, settings, LoadAssignedStandardsPolicy::On);
        window = std::make_unique<ModelExplorerWidget>(project.get(), &factory);
    }

    void openReadyWindow()
    {
        openWindow();
        ASSERT_TRUE(waitUntil([this] { return toolBar()->isEnabled(); }));
        finishServiceCalls();
    }

    // The action toolbar: the one that carries the document list.
    QToolBar *toolBar() const { return qobject_cast<QToolBar *>(documentList()->parentWidget()); }
    // The catalogue view: the one under the spinner (the panels hold tree views too).
    QTreeView *catalogView() const { return qobject_cast<QTreeView *>(spinner()->parentWidget()); }
    QComboBox *documentList() const { return window->findChild<QComboBox *>(); }
    WaitingSpinnerWidget *spinner() const { return window->findChild<WaitingSpinnerWidget *>(); }
    QPushButton *button(const QString &toolTip) const
    {
        for (QPushButton *candidate : toolBar()->findChildren<QPushButton *>())
            if (candidate->toolTip() == toolTip)
                return candidate;
        ADD_FAILURE() << "no button " << toolTip.toStdString();
        return nullptr;
    }
    VorinDocument *currentDocument() const
    {
        return documentList()->currentData().value<VorinDocument *>();
    }

    void selectStandards(const std::vector<QString> &ids)
    {
        QItemSelectionModel *selection = catalogView()->selectionModel();
        selection->clearSelection();
        for (const QString &id : ids) {
            const QModelIndex index =
                ModelExplorerWidget::findIndexById(catalogView()->model(), id);
            ASSERT_TRUE(index.isValid()) << id.toStdString();
            selection->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }

    // The user picks the calculation attribute as a row of the parameters panel.
    void chooseAttribute(const QString &quantityId)
    {
        auto *panel = window->findChild<PropertyView::ObjectParametersView *>();
        ASSERT_NE(panel, nullptr);
        for (QtBrowserItem *item : panel->topLevelItems())
            if (item->property()->propertyId() == quantityId) {
                panel->setCurrentItem(item);
                return;
            }
        FAIL() << "no parameter row " << quantityId.toStdString() << " in "
               << rowTexts().join(',').toStdString();
    }

    QStringList rowTexts() const
    {
        QStringList texts;
        for (const QtBrowserItem *item :
             window->findChild<PropertyView::ObjectParametersView *>()->topLevelItems())
            texts << item->property()->propertyId();
        return texts;
    }

    void finishServiceCalls()
    {
        QObject context;
        bool answered = false;
        factory.getBuildingObjects(&context, [&answered](auto) { answered = true; })();
        ASSERT_TRUE(waitUntil([&answered] { return answered; }));
    }

    // The SetDataList requests as "action object key attribute".
    QStringList positionRequests() const
    {
        QStringList requests;
        for (const auto &call : runner.service().recorder().callsOf("SetDataList")) {
            const QJsonValue data = call.request["Data"];
            const QJsonValue items = data["bimRequestList"];
            requests << QStringList{data["Action"].toString(), items[0]["ParamId"].toString(),
                                    items[0]["ParamValue"].toString(),
                                    items[2]["ParamValue"].toString()}
                            .join(' ');
        }
        return requests;
    }

    std::vector<Host::MessageBoxRecord> errorBoxes() const
    {
        std::vector<Host::MessageBoxRecord> boxes;
        for (const auto &box : host.messageBoxes())
            if (box.type == 3)
                boxes.push_back(box);
        return boxes;
    }

    CapturedLog log;
    QStringList shownErrors;
    ServiceRunner runner{serviceData()};
    Host::StandInHost host{hostModel()};
    PluginSettings settings{host.application()->GetProject()};
    WebService::CommandFactory factory{
        WebService::ConnectionInfo{runner.url(), runner.user(), runner.password()},
        std::string("project-1")};
    std::unique_ptr<VorinProject> project;
    std::unique_ptr<ModelExplorerWidget> window;
};

TEST_F(ModelExplorerWidgetTest, loadsDocumentsAndCatalogueBehindTheSpinner)
{
    openWindow();

    EXPECT_TRUE(spinner()->spinning());
    EXPECT_FALSE(toolBar()->isEnabled());
    ASSERT_TRUE(waitUntil([this] { return toolBar()->isEnabled(); }));

    EXPECT_FALSE(spinner()->spinning());
    EXPECT_EQ(window->windowTitle(), "ModelExplorerWidget/windowTitle");
    EXPECT_TRUE(window->styleSheet().contains("QToolBar"));
    EXPECT_FALSE(button("propertyView/Assign Standard")->icon().pixmap(16, 16).isNull());
    ASSERT_EQ(documentList()->count(), 2);
    EXPECT_EQ(documentList()->itemText(0), "ЛС-01 Локальная смета № 1");
    EXPECT_EQ(documentList()->itemText(1), "ЛС-02 Локальная смета № 2");
    const QAbstractItemModel *catalogue = catalogView()->model();
    ASSERT_EQ(catalogue->rowCount(), 2);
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
    QCoreApplication::processEvents();

    const QList<PropertyView::ObjectPropertyView *> panels = {
        window->findChild<PropertyView::ObjectParametersView *>(),
        window->findChild<PropertyView::ObjectMaterialsView *>()};
    for (const PropertyView::ObjectPropertyView *panel : panels) {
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
    window.reset();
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
    openWindow("project-2");

    ASSERT_TRUE(waitUntil([this] { return shownErrors.size() == 2; }))
        << shownErrors.join('\n').toStdString();
    QTest::qWait(200);

    EXPECT_EQ(shownErrors.at(0),
              "не найдены сметные документы для объекта строительства project-2");
    EXPECT_TRUE(shownErrors.at(1).startsWith("Не удалось инициализировать плагин ("));
    EXPECT_FALSE(spinner()->spinning());
    EXPECT_FALSE(toolBar()->isEnabled());
    EXPECT_TRUE(window->estimatedObjectIds().empty());
}

TEST_F(ModelExplorerWidgetTest, aFailedCatalogueLoadIsShownAndLeavesTheToolbarDisabled)
{
    runner.service().faults().inject("GetDataList",
                                     VorinService::Fault::httpStatus(500).forParamName("standart"));

    openWindow();

    ASSERT_TRUE(waitUntil([this] { return !shownErrors.isEmpty(); }));
    ASSERT_TRUE(waitUntil([this] { return documentList()->count() == 2; }));
    QTest::qWait(200);
    EXPECT_EQ(shownErrors.size(), 1) << shownErrors.join('\n').toStdString();
    EXPECT_TRUE(shownErrors.at(0).startsWith("Не удалось инициализировать плагин ("));
    EXPECT_EQ(log.lines().filter("load catalog error").size(), 1);
    EXPECT_FALSE(spinner()->spinning());
    EXPECT_FALSE(toolBar()->isEnabled());
}

TEST_F(ModelExplorerWidgetTest, aSelectionReachesThePanelsAndTheCatalogueHighlight)
{
    openReadyWindow();

    window->onTolvoObjectsSelected({5});

    EXPECT_TRUE(rowTexts().contains("Volume")) << rowTexts().join(',').toStdString();
    const QModelIndex s1 = ModelExplorerWidget::findIndexById(catalogView()->model(), "S1");
    const QModelIndex s2 = ModelExplorerWidget::findIndexById(catalogView()->model(), "S2");
    EXPECT_TRUE(s1.data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(s2.data(Qt::FontRole).value<QFont>().bold());

    button("propertyView/Filter assigned standards")->setChecked(true);
    const QAbstractItemModel *filtered = catalogView()->model();
    EXPECT_TRUE(ModelExplorerWidget::findIndexById(filtered, "S1").isValid());
    EXPECT_FALSE(ModelExplorerWidget::findIndexById(filtered, "S2").isValid());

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

    window->onTolvoObjectsSelected({5, 42});
    button("propertyView/Assign Standard")->click();
    EXPECT_TRUE(errorBoxes().empty());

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
    finishServiceCalls();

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
        window->onTolvoObjectsSelected({99});
        window->onTolvoObjectsSelected(test.objects);
        if (test.chooseAttribute)
            chooseAttribute("Volume");
        selectStandards(test.standards);

        button(QString::fromUtf8(test.button))->click();

        ASSERT_EQ(errorBoxes().size(), 1u);
        EXPECT_EQ(errorBoxes()[0].title, QString::fromUtf8(test.title));
        EXPECT_EQ(errorBoxes()[0].text, QString::fromUtf8(test.text));
    }
    finishServiceCalls();
    EXPECT_TRUE(positionRequests().isEmpty());
}

TEST_F(ModelExplorerWidgetTest, unassigningStopsAtTheFirstObjectThatLacksTheStandard)
{
    openReadyWindow();
    window->onTolvoObjectsSelected({5, 17});
    selectStandards({"S1"});

    button("propertyView/Unassign Standard")->click();
    finishServiceCalls();

    EXPECT_EQ(positionRequests(), QStringList{"DelPosition 5 06-01-001 Volume"});
    ASSERT_EQ(errorBoxes().size(), 1u);
    EXPECT_EQ(errorBoxes()[0].title, "Standard unassingment error");
    EXPECT_EQ(errorBoxes()[0].text, "invalid standard is tried to unassign");
    EXPECT_TRUE(currentDocument()->records(5).empty());
}

// Answers the unassign-all confirmation with `answer` once it is shown, and keeps its texts.
class ConfirmationAnswer final
{
public:
    explicit ConfirmationAnswer(QMessageBox::StandardButton answer)
    {
        QTimer::singleShot(0, &m_context, [this, answer] { answerWhenShown(answer); });
    }

    QString text;
    QString details;

private:
    void answerWhenShown(QMessageBox::StandardButton answer)
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(10, &m_context, [this, answer] { answerWhenShown(answer); });
            return;
        }
        text = box->text();
        details = box->detailedText();
        box->button(answer)->click();
    }

    // Ends the polling with the answer.
    QObject m_context;
};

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
        EXPECT_EQ(cancel.text, "Отменить назначение всех нормативов для всех выбранных элементов?");
        EXPECT_EQ(cancel.details, expectedDetails);
    }
    finishServiceCalls();
    EXPECT_TRUE(positionRequests().isEmpty());

    ConfirmationAnswer confirm(QMessageBox::Ok);
    button("Отменить назначения всех нормативов")->click();
    finishServiceCalls();

    EXPECT_EQ(confirm.details, expectedDetails);
    EXPECT_EQ(positionRequests(), QStringList{"DelPosition 5 06-01-001 Volume"});
    const std::vector<TolvoObjectId> estimated = window->estimatedObjectIds();
    EXPECT_EQ(std::set<TolvoObjectId>(estimated.begin(), estimated.end()),
              (std::set<TolvoObjectId>{17, 43}));
}

TEST_F(ModelExplorerWidgetTest, createEstimateReachesTheServiceAndReportsTheDocument)
{
    openReadyWindow();

    button("propertyView/Create Estimate")->click();
    EXPECT_TRUE(spinner()->spinning());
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

    documentList()->setCurrentIndex(1);

    EXPECT_EQ(window->estimatedObjectIds(), std::vector<TolvoObjectId>{});
    EXPECT_FALSE(ModelExplorerWidget::findIndexById(catalogView()->model(), "S1").isValid());
    EXPECT_TRUE(button("propertyView/Filter assigned standards")->isChecked());
}

TEST_F(ModelExplorerWidgetTest, theFlatListShowsTheStandardsOfTheSelectedGroupAndReturns)
{
    openReadyWindow();
    QPushButton *flatList = button("propertyView/Flat list");
    EXPECT_FALSE(flatList->isEnabled());
    selectStandards({"S2"});
    ASSERT_TRUE(flatList->isEnabled());

    flatList->setChecked(true);
    const QModelIndex s2 = ModelExplorerWidget::findIndexById(catalogView()->model(), "S2");
    ASSERT_TRUE(s2.isValid());
    EXPECT_EQ(s2.parent().data(Qt::UserRole + 1).toString(), "G1");
    EXPECT_FALSE(ModelExplorerWidget::findIndexById(catalogView()->model(), "S3").isValid());
    EXPECT_TRUE(catalogView()->selectionModel()->isRowSelected(s2.row(), s2.parent()));

    flatList->setChecked(false);
    EXPECT_TRUE(ModelExplorerWidget::findIndexById(catalogView()->model(), "S3").isValid());
}

TEST_F(ModelExplorerWidgetTest, cancellingTheSearchShowsTheWholeCatalogueAgain)
{
    openReadyWindow();
    auto *search = toolBar()->findChild<QLineEdit *>();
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
    window->onTolvoObjectsSelected({5, 43});

    ConfirmationAnswer cancel(QMessageBox::Cancel);
    button("Отменить назначения всех нормативов")->click();

    EXPECT_TRUE(cancel.text.isEmpty()) << "no confirmation is asked";
    ASSERT_EQ(errorBoxes().size(), 1u);
    EXPECT_EQ(errorBoxes()[0].title, "Standard unassingment error");
    EXPECT_EQ(errorBoxes()[0].text, "Cound not get standard from catalog");
    finishServiceCalls();
    EXPECT_TRUE(positionRequests().isEmpty());
    EXPECT_EQ(currentDocument()->records(5).size(), 1u);
}

} // namespace
