// The main window over a long host session: what each opening and each selection leaves
// behind in the process.
#include "CapturedLog.h"
#include "ComErrorHandler.h"
#include "CommandFactory.h"
#include "ModelExplorerWidget.h"
#include "PluginFunctors.h"
#include "PluginSettings.h"
#include "QtTestPrinters.h"
#include "ServiceRunner.h"
#include "StandInService.h"
#include "VorinProject.h"

#include <StandInHost.h>
#include <model/ObjectTypes.h>

#include <QComboBox>
#include <QPixmap>
#include <QPixmapCache>
#include <QPushButton>
#include <QToolBar>
#include <QtTest/QTest>

#include <comdef.h>

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace {

const char rootId[] = "00000000-0000-0000-0000-000000000000";

VorinService::ServiceData serviceData()
{
    VorinService::ServiceData data;
    data.credentials = {"estimator", "secret"};
    data.constructionProjects = {{"project-1", "Жилой дом"}};
    data.catalog = {
        {"G1", "Бетонные работы", "06", "", rootId, "НР", "", {}},
        {"S1", "Бетонирование", "06-01-001", "м3", "G1", "НР", "Volume", {}},
    };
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
    Host::ObjectData level;
    level.id = 1;
    level.type = Host::ObjectTypes::level;
    level.name = QStringLiteral("Этаж 1");
    model.objects = {level};
    return model;
}

bool waitUntil(const std::function<bool()> &done)
{
    return QTest::qWaitFor(done, 10000);
}

class ModelExplorerWidgetSessionTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { _set_com_error_handler(comErrorHandler); }
    static void TearDownTestSuite() { _set_com_error_handler(nullptr); }

    ModelExplorerWidgetSessionTest()
    {
        showError = [this](QString text) { shownErrors << text; };
        settings.setValue(PluginSettings::VorinProjectUuid, QStringLiteral("project-1"));
        project =
            std::make_unique<VorinProject>(&factory, settings, LoadAssignedStandardsPolicy::On);
    }
    ~ModelExplorerWidgetSessionTest() override
    {
        project.reset();
        showError = nullptr;
    }

    // Opens the window as the delegate does, waits until it is ready and renders it once, so
    // that every icon on it is drawn.
    std::unique_ptr<ModelExplorerWidget> openPaintedWindow()
    {
        auto window = std::make_unique<ModelExplorerWidget>(project.get(), &factory);
        auto *const toolBar =
            qobject_cast<QToolBar *>(window->findChild<QComboBox *>()->parentWidget());
        window->show();
        EXPECT_TRUE(waitUntil([toolBar] { return toolBar->isEnabled(); }));
        window->grab();
        return window;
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
};

// Qt's pixmap cache is shared with the host: a window that adds to it at every opening
// evicts the host's own pixmaps in a long session. The cache is made small, so that what
// a hundred openings would add pushes out a pixmap that the host cached before them.
TEST_F(ModelExplorerWidgetSessionTest, reopeningTheWindowKeepsTheHostsCachedPixmaps)
{
    // Also restarts the cache's own periodic trimming, which could otherwise evict the
    // host's pixmap during the test.
    QPixmapCache::clear();
    const int defaultLimitKb = QPixmapCache::cacheLimit();
    // Above what the window's own drawing keeps there (about 300 KB), below that plus what a
    // window icon per opening would add (4 KB each).
    QPixmapCache::setCacheLimit(400);
    openPaintedWindow();
    QPixmap hostPixmap(16, 16);
    hostPixmap.fill(Qt::red);
    QPixmapCache::insert(QStringLiteral("host pixmap"), hostPixmap);

    for (int opening = 0; opening < 100; ++opening)
        openPaintedWindow();

    QPixmap found;
    EXPECT_TRUE(QPixmapCache::find(QStringLiteral("host pixmap"), &found));
    EXPECT_TRUE(shownErrors.isEmpty()) << shownErrors.join('\n').toStdString();
    QPixmapCache::setCacheLimit(defaultLimitKb);
}

// A selection of a whole large model is logged with its count and its first hundred ids.
TEST_F(ModelExplorerWidgetSessionTest, aHugeSelectionIsLoggedAsOneShortLine)
{
    const std::unique_ptr<ModelExplorerWidget> window = openPaintedWindow();
    std::vector<TolvoObjectId> ids(50000);
    std::iota(ids.begin(), ids.end(), 1001);

    const int linesBefore = log.lines().size();
    window->onTolvoObjectsSelected(ids);

    const QStringList lines = log.lines().mid(linesBefore);
    QStringList selectionLines;
    for (const QString &line : lines) {
        EXPECT_LT(line.size(), 1000) << line.left(200).toStdString();
        if (line.contains(QLatin1String("New model objects selection")))
            selectionLines << line;
    }
    ASSERT_EQ(selectionLines.size(), 1) << lines.join('\n').left(2000).toStdString();
    QStringList first100;
    for (int id = 1001; id <= 1100; ++id)
        first100 << QString::number(id);
    EXPECT_EQ(selectionLines[0], "D: New model objects selection: 50000 objects: " +
                                     first100.join(QStringLiteral(", ")) + " and 49900 more");
}

// Up to a hundred objects the line names every id, in the selection's order; one more and it
// gives the count with the first hundred.
TEST_F(ModelExplorerWidgetSessionTest, aSelectionOfUpToAHundredObjectsNamesEachOfItsIds)
{
    const std::unique_ptr<ModelExplorerWidget> window = openPaintedWindow();
    std::vector<TolvoObjectId> hundred(100);
    std::iota(hundred.begin(), hundred.end(), 1);
    QStringList hundredIds;
    for (const TolvoObjectId id : hundred)
        hundredIds << QString::number(id);
    std::vector<TolvoObjectId> hundredAndOne = hundred;
    hundredAndOne.push_back(101);

    const struct
    {
        std::vector<TolvoObjectId> ids;
        QString line;
    } cases[] = {
        {{7}, "7"},
        {{7, 3}, "7, 3"},
        {hundred, hundredIds.join(QStringLiteral(", "))},
        {hundredAndOne, "101 objects: " + hundredIds.join(QStringLiteral(", ")) + " and 1 more"},
    };
    for (const auto &selection : cases) {
        window->onTolvoObjectsSelected(selection.ids);
        EXPECT_EQ(log.lines().filter(QStringLiteral("New model objects selection")).last(),
                  "D: New model objects selection: " + selection.line);
    }
}

} // namespace
