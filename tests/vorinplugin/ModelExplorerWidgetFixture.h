#pragma once

#include "CapturedLog.h"
#include "ComErrorHandler.h"
#include "CommandFactory.h"
#include "ModelExplorerWidget.h"
#include "ObjectParametersView.h"
#include "PluginFunctors.h"
#include "PluginSettings.h"
#include "ServiceRunner.h"
#include "StandInService.h"
#include "VorinDocument.h"
#include "VorinProject.h"
#include "WaitingSpinnerWidget.h"

#include <QtBrowserItem.h>
#include <QtProperty.h>
#include <StandInHost.h>

#include <QApplication>
#include <QComboBox>
#include <QJsonValue>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QtTest/QTest>

#include <comdef.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ModelExplorerWidgetTestData {

// Two documents of project-1: the first carries S1 on the wall 5, S2 on the slab 17 and S9,
// which the catalogue lacks, on the wall 43; the second carries nothing.
VorinService::ServiceData serviceData();
// A level 1, the walls 5, 42 and 43 and the slab 17.
Host::ModelData hostModel();

} // namespace ModelExplorerWidgetTestData

inline bool waitUntil(const std::function<bool()> &done)
{
    return QTest::qWaitFor(done, 10000);
}

// Answers the unassign-all confirmation with `answer` once it is shown, and keeps its texts.
// `whileShown`, when given, runs first, as other events would while the box waits.
class ConfirmationAnswer final
{
public:
    explicit ConfirmationAnswer(QMessageBox::StandardButton answer,
                                std::function<void()> whileShown = {})
        : m_whileShown(std::move(whileShown))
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
        if (m_whileShown)
            m_whileShown();
        box->button(answer)->click();
    }

    const std::function<void()> m_whileShown;
    // Ends the polling with the answer.
    QObject m_context;
};

// The main window against the stand-in host and the stand-in service over HTTP, made as the
// delegate makes it: over the estimate project of project-1 and the connection's factory.
class ModelExplorerWidgetTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { _set_com_error_handler(comErrorHandler); }
    static void TearDownTestSuite() { _set_com_error_handler(nullptr); }

    explicit ModelExplorerWidgetTest(
        VorinService::ServiceData serviceData = ModelExplorerWidgetTestData::serviceData())
        : runner(std::move(serviceData))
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
    ServiceRunner runner;
    Host::StandInHost host{ModelExplorerWidgetTestData::hostModel()};
    PluginSettings settings{host.application()->GetProject()};
    WebService::CommandFactory factory{
        WebService::ConnectionInfo{runner.url(), runner.user(), runner.password()},
        std::string("project-1")};
    std::unique_ptr<VorinProject> project;
    std::unique_ptr<ModelExplorerWidget> window;
};
