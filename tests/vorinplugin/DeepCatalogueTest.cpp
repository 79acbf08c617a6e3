// Catalogues a service should never send, loaded by the main window through the stand-in
// service: one that nests 200,000 levels deep, one group inside the other, and one that lists
// codes again and again, each the group of the next. The window shows what the catalogue model
// holds, says in the log what it left out, and stays usable.
#include "CapturedLog.h"
#include "ComErrorHandler.h"
#include "CommandFactory.h"
#include "ModelExplorerWidget.h"
#include "PluginFunctors.h"
#include "PluginSettings.h"
#include "ServiceRunner.h"
#include "StandardsCatalogModel.h"
#include "VorinProject.h"
#include "WaitingSpinnerWidget.h"

#include <StandInHost.h>
#include <model/ObjectTypes.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QTreeView>
#include <QtTest/QTest>

#include <comdef.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int chainLevels = 200000;

std::string levelCode(int level)
{
    return "L" + std::to_string(level);
}

// One construction project with one empty document, and a catalogue that is one chain: L1 at
// the top level, each level the only child of the one above, the standard L200000 at the bottom.
VorinService::ServiceData deepCatalogueData()
{
    VorinService::ServiceData data;
    data.credentials = {"estimator", "secret"};
    data.constructionProjects = {{"project-1", "Жилой дом"}};
    std::string group = rootCatalogItemId;
    for (int level = 1; level <= chainLevels; ++level) {
        data.catalog.push_back({levelCode(level),
                                "Уровень " + std::to_string(level),
                                "01-" + std::to_string(level),
                                "м3",
                                group,
                                "НР",
                                "Volume",
                                {}});
        group = levelCode(level);
    }
    VorinService::EstimateDocument document;
    document.id = "document-1";
    document.name = "Локальная смета № 1";
    document.number = "1";
    document.code = "ЛС-01";
    document.constructionProject = "project-1";
    data.documents = {document};
    return data;
}

Host::ModelData hostModel()
{
    Host::ModelData model;
    model.projectName = QStringLiteral("Проект");
    Host::ObjectData wall;
    wall.id = 5;
    wall.type = Host::ObjectTypes::wall;
    wall.name = QStringLiteral("Стена");
    Host::ObjectData level;
    level.id = 1;
    level.type = Host::ObjectTypes::level;
    level.name = QStringLiteral("Этаж 1");
    model.objects = {level, wall};
    return model;
}

// `levels` codes of the sample catalogue's first group, each listed `copies` times: C1 in the
// group, each Cn+1 in the group Cn.
VorinService::ServiceData sampleDataWithRepeatedCodes(int copies, int levels)
{
    VorinService::ServiceData data = ServiceRunner::sampleData();
    std::string group = data.catalog.front().code;
    for (int level = 1; level <= levels; ++level) {
        const std::string code = "C" + std::to_string(level);
        for (int copy = 1; copy <= copies; ++copy)
            data.catalog.push_back({code,
                                    "Повтор " + std::to_string(level),
                                    "99-" + code,
                                    "м3",
                                    group,
                                    "НР",
                                    "Volume",
                                    {}});
        group = code;
    }
    return data;
}

// The main window over the stand-in service with the given data; the data's first
// construction project must have a document.
class CatalogueWindowTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { _set_com_error_handler(comErrorHandler); }
    static void TearDownTestSuite() { _set_com_error_handler(nullptr); }

    explicit CatalogueWindowTest(VorinService::ServiceData data)
        : runner(data)
        , factory(WebService::ConnectionInfo{runner.url(), runner.user(), runner.password()},
                  data.constructionProjects.at(0).id)
    {
        showError = [this](QString text) { shownErrors << text; };
        settings.setValue(PluginSettings::VorinProjectUuid,
                          QString::fromStdString(data.constructionProjects.at(0).id));
        project =
            std::make_unique<VorinProject>(&factory, settings, LoadAssignedStandardsPolicy::Off);
        window = std::make_unique<ModelExplorerWidget>(project.get(), &factory);
    }
    ~CatalogueWindowTest() override
    {
        window.reset();
        project.reset();
        showError = nullptr;
    }

    // The action toolbar: the one that carries the document list.
    QToolBar *toolBar() const
    {
        return qobject_cast<QToolBar *>(window->findChild<QComboBox *>()->parentWidget());
    }
    // The catalogue view: the one under the spinner (the panels hold tree views too).
    QTreeView *catalogView() const
    {
        return qobject_cast<QTreeView *>(
            window->findChild<WaitingSpinnerWidget *>()->parentWidget());
    }
    QPushButton *button(const QString &toolTip) const
    {
        for (QPushButton *candidate : toolBar()->findChildren<QPushButton *>())
            if (candidate->toolTip() == toolTip)
                return candidate;
        ADD_FAILURE() << "no button " << toolTip.toStdString();
        return nullptr;
    }

    CapturedLog log;
    QStringList shownErrors;
    ServiceRunner runner;
    Host::StandInHost host{hostModel()};
    PluginSettings settings{host.application()->GetProject()};
    WebService::CommandFactory factory;
    std::unique_ptr<VorinProject> project;
    std::unique_ptr<ModelExplorerWidget> window;
};

class DeepCatalogueTest : public CatalogueWindowTest
{
protected:
    DeepCatalogueTest()
        : CatalogueWindowTest(deepCatalogueData())
    {}
};

class RepeatedCodesCatalogueTest : public CatalogueWindowTest
{
protected:
    static constexpr int copies = 2;
    static constexpr int levels = 26;

    RepeatedCodesCatalogueTest()
        : CatalogueWindowTest(sampleDataWithRepeatedCodes(copies, levels))
    {}
};

int rowsBelow(const QAbstractItemModel &model, const QModelIndex &parent = QModelIndex())
{
    int rows = model.rowCount(parent);
    for (int row = model.rowCount(parent) - 1; row >= 0; --row)
        rows += rowsBelow(model, model.index(row, 0, parent));
    return rows;
}

} // namespace

TEST_F(DeepCatalogueTest, showsTheLevelsTheModelHoldsAndStaysUsable)
{
    ASSERT_TRUE(QTest::qWaitFor([this] { return toolBar()->isEnabled(); }, 60000));
    EXPECT_TRUE(shownErrors.isEmpty()) << shownErrors.join('\n').toStdString();
    EXPECT_EQ(log.lines()
                  .filter("Standards catalog is deeper than 100 levels; the deeper levels are "
                          "not shown")
                  .size(),
              1);

    // The view shows the chain down to the deepest level the model holds.
    const QAbstractItemModel *shown = catalogView()->model();
    QModelIndex deepest = shown->index(0, 0);
    std::size_t depth = 1;
    while (shown->hasChildren(deepest)) {
        deepest = shown->index(0, 0, deepest);
        ++depth;
    }
    EXPECT_EQ(depth, StandardsCatalogModel::maximumDepth);
    EXPECT_EQ(StandardsCatalogModel::itemIdOf(deepest), "L100");

    // Searching, expanding, selecting and the flat list all still answer.
    auto *search = toolBar()->findChild<QLineEdit *>();
    search->setText(QStringLiteral("Уровень 99"));
    EXPECT_TRUE(ModelExplorerWidget::findIndexById(catalogView()->model(), "L99").isValid());
    EXPECT_FALSE(ModelExplorerWidget::findIndexById(catalogView()->model(), "L100").isValid());
    button("propertyView/CancelSearch")->click();
    catalogView()->expandAll();

    const QModelIndex level50 = ModelExplorerWidget::findIndexById(catalogView()->model(), "L50");
    ASSERT_TRUE(level50.isValid());
    catalogView()->selectionModel()->select(level50, QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
    QPushButton *flatList = button("propertyView/Flat list");
    ASSERT_TRUE(flatList->isEnabled());
    flatList->setChecked(true);
    // The flat list of L50 is its path and the one standard at the bottom of the chain.
    const QModelIndex bottom = ModelExplorerWidget::findIndexById(
        catalogView()->model(), QString::fromStdString(levelCode(chainLevels)));
    ASSERT_TRUE(bottom.isValid());
    EXPECT_EQ(StandardsCatalogModel::itemIdOf(bottom.parent()), "L50");
    flatList->setChecked(false);
    EXPECT_TRUE(ModelExplorerWidget::findIndexById(catalogView()->model(), "L100").isValid());
}

// Two copies of each of 26 codes, each code the group of the next, would give 2 + 4 + ... + 2^26
// rows if every copy listed its group's rows again; the window shows one row per listed item.
TEST_F(RepeatedCodesCatalogueTest, showsOneRowPerListedItemAndStaysUsable)
{
    ASSERT_TRUE(QTest::qWaitFor([this] { return toolBar()->isEnabled(); }, 60000));
    EXPECT_TRUE(shownErrors.isEmpty()) << shownErrors.join('\n').toStdString();
    const int sampleItems = static_cast<int>(ServiceRunner::sampleData().catalog.size());
    EXPECT_EQ(rowsBelow(*catalogView()->model()), sampleItems + copies * levels);

    // The search finds both copies of the deepest code, below the first copies of the codes
    // above it, and the whole result expands.
    auto *search = toolBar()->findChild<QLineEdit *>();
    search->setText(QStringLiteral("Повтор 26"));
    catalogView()->expandAll();
    const QAbstractItemModel *found = catalogView()->model();
    const QModelIndex deepest = ModelExplorerWidget::findIndexById(found, "C26");
    ASSERT_TRUE(deepest.isValid());
    EXPECT_EQ(found->rowCount(deepest.parent()), copies);
    EXPECT_EQ(StandardsCatalogModel::itemIdOf(deepest.parent()), "C25");
    button("propertyView/CancelSearch")->click();

    // The flat list below the first copy of C1 holds the copies of the deepest code.
    catalogView()->expandAll();
    const QModelIndex top = ModelExplorerWidget::findIndexById(catalogView()->model(), "C1");
    ASSERT_TRUE(top.isValid());
    catalogView()->selectionModel()->select(top, QItemSelectionModel::ClearAndSelect |
                                                     QItemSelectionModel::Rows);
    QPushButton *flatList = button("propertyView/Flat list");
    ASSERT_TRUE(flatList->isEnabled());
    flatList->setChecked(true);
    const QModelIndex listed = ModelExplorerWidget::findIndexById(catalogView()->model(), "C1");
    ASSERT_TRUE(listed.isValid());
    EXPECT_EQ(catalogView()->model()->rowCount(listed), copies);
    flatList->setChecked(false);
    EXPECT_EQ(rowsBelow(*catalogView()->model()), sampleItems + copies * levels);
}
