// What the main window takes as the user's choice: the calculation attribute only from a row the
// user clicked or moved to in the parameters panel, and the document shown whole in its list.
#include "ModelExplorerWidgetFixture.h"
#include "QtTestPrinters.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTreeWidget>
#include <QWindow>

#include <functional>

namespace {

class ModelExplorerWidgetUserChoiceTest : public ModelExplorerWidgetTest
{
protected:
    PropertyView::ObjectParametersView *parametersPanel() const
    {
        return window->findChild<PropertyView::ObjectParametersView *>();
    }
    QTreeWidget *parametersTree() const { return parametersPanel()->findChild<QTreeWidget *>(); }
    QLineEdit *searchField() const { return toolBar()->findChild<QLineEdit *>(); }

    // The panel's row that shows the quantity, as the user sees it.
    QTreeWidgetItem *rowOf(const QString &quantityId) const
    {
        const QList<QtBrowserItem *> items = parametersPanel()->topLevelItems();
        for (int row = 0; row < items.size(); ++row)
            if (items[row]->property()->propertyId() == quantityId)
                return parametersTree()->topLevelItem(row);
        ADD_FAILURE() << "no parameter row " << quantityId.toStdString();
        return nullptr;
    }

    void clickRow(const QString &quantityId)
    {
        QTreeWidgetItem *const row = rowOf(quantityId);
        ASSERT_NE(row, nullptr);
        QTest::mouseClick(parametersTree()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          parametersTree()->visualItemRect(row).center());
    }

    void assign()
    {
        host.clearMessageBoxes();
        button("propertyView/Assign Standard")->click();
        finishServiceCalls();
    }

    QStringList errorTexts() const
    {
        QStringList texts;
        for (const Host::MessageBoxRecord &box : errorBoxes())
            texts << box.text;
        return texts;
    }

    // The user turns to the host's window and back.
    void activate(QWidget *topLevel)
    {
        topLevel->show();
        topLevel->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(topLevel));
    }

    QWidget hostWindow;
};

// Each way starts from a new window: the user had focus somewhere in it, the host's selection
// came (with the host's window active, or with the plug-in's), and the focus came to the panel.
TEST_F(ModelExplorerWidgetUserChoiceTest, focusArrivingInTheParametersChoosesNoAttribute)
{
    const struct
    {
        const char *name;
        std::function<QWidget *()> focusedBefore;
        bool selectedInTheHost;
        std::function<void()> focusArrives;
    } arrivals[] = {
        {"window activation", [this] { return parametersTree(); }, true,
         [this] { activate(window.get()); }},
        {"tab", [this] { return searchField(); }, true,
         [this] {
             activate(window.get());
             parametersTree()->setFocus(Qt::TabFocusReason);
         }},
        {"rebuild of the focused panel", [this] { return parametersTree(); }, false, [] {}},
    };
    for (const auto &arrival : arrivals) {
        SCOPED_TRACE(arrival.name);
        window.reset();
        ASSERT_NO_FATAL_FAILURE(openReadyWindow());
        ASSERT_NO_FATAL_FAILURE(activate(window.get()));
        // Where the user last clicked, on no row.
        arrival.focusedBefore()->setFocus(Qt::MouseFocusReason);
        if (arrival.selectedInTheHost) {
            ASSERT_NO_FATAL_FAILURE(activate(&hostWindow));
        }
        window->onTolvoObjectsSelected({5});

        arrival.focusArrives();
        ASSERT_TRUE(parametersTree()->hasFocus());
        selectStandards({"S3"});
        assign();

        EXPECT_EQ(errorTexts(), QStringList{"Calculation attribute is not selected."});
    }
    EXPECT_TRUE(positionRequests().isEmpty());
}

TEST_F(ModelExplorerWidgetUserChoiceTest, theRowTheUserClicksOrMovesToIsTheAttribute)
{
    openReadyWindow();
    ASSERT_NO_FATAL_FAILURE(activate(window.get()));
    window->onTolvoObjectsSelected({5});
    selectStandards({"S3"});

    ASSERT_NO_FATAL_FAILURE(clickRow("NetVolume"));
    assign();
    EXPECT_TRUE(errorBoxes().empty());
    EXPECT_EQ(positionRequests(), QStringList{"SetPosition 5 15-02-001 NetVolume"});

    // A new selection, and a key pressed in the focused panel moves to its first row.
    window->onTolvoObjectsSelected({17});
    parametersTree()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(parametersTree(), Qt::Key_Down);
    const QtProperty *const first = parametersPanel()->topLevelItems().front()->property();
    assign();
    EXPECT_TRUE(errorBoxes().empty());
    EXPECT_EQ(positionRequests().last(), "SetPosition 17 15-02-001 " + first->propertyId());
}

// Three documents whose names differ only at their ends, as those of one estimate's parts do, and
// one whose name is wider than the screen.
VorinService::ServiceData longDocumentNames()
{
    VorinService::ServiceData data = ModelExplorerWidgetTestData::serviceData();
    for (const char *id : {"document-3", "document-4"}) {
        data.documents.push_back(data.documents.at(1));
        data.documents.back().id = id;
    }
    const char *const codes[] = {"ЛС-02-01-01", "ЛС-02-01-02", "ЛС-02-01-03", "ЛС-02-01-04"};
    for (std::size_t index = 0; index < data.documents.size(); ++index) {
        data.documents[index].code = codes[index];
        data.documents[index].name = "Земляные работы";
    }
    data.documents.back().name = std::string(200, 'W');
    return data;
}

// The width the document list gives the current document's text.
int shownTextWidth(const QComboBox &list)
{
    QStyleOptionComboBox option;
    option.initFrom(&list);
    option.editable = list.isEditable();
    option.frame = list.hasFrame();
    option.currentText = list.currentText();
    option.iconSize = list.iconSize();
    option.subControls = QStyle::SC_All;
    return list.style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &list)
        .width();
}

class ModelExplorerWidgetDocumentListTest : public ModelExplorerWidgetTest
{
protected:
    ModelExplorerWidgetDocumentListTest()
        : ModelExplorerWidgetTest(longDocumentNames())
    {}
};

// The window is shown as the plug-in shows it, before the documents arrive; it grows to the right
// with them, as far as its screen allows.
TEST_F(ModelExplorerWidgetDocumentListTest, theListShowsTheWholeNameOfTheCurrentDocument)
{
    openWindow();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_TRUE(waitUntil([this] { return toolBar()->isEnabled(); }));
    ASSERT_EQ(documentList()->count(), 4);
    // The widest name asks for more than the screen has.
    EXPECT_EQ(window->frameGeometry().right(),
              window->windowHandle()->screen()->availableGeometry().right());

    for (int index = 0; index < 3; ++index) {
        documentList()->setCurrentIndex(index);
        QCoreApplication::processEvents();
        const QString text = documentList()->currentText();
        EXPECT_EQ(text, QStringLiteral("ЛС-02-01-0%1 Земляные работы").arg(index + 1));
        EXPECT_TRUE(documentList()->isVisible());
        EXPECT_GE(shownTextWidth(*documentList()),
                  documentList()->fontMetrics().boundingRect(text).width())
            << text.toStdString();
    }
}

} // namespace
