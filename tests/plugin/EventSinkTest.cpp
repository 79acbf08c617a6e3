/*
 * Tests the plugin's three COM event sinks. They answer QueryInterface only for IUnknown,
 * IDispatch and their own event interface, keep no reference count, unadvise when destroyed, and
 * turn Invoke calls into Qt signals. invoke() drives a sink directly through IDispatch::Invoke,
 * while the host's fire and select calls drive it through the host. The fixture registers the
 * id-vector metatype and installs the COM error handler for each test.
 */
#include "CapturedLog.h"
#include "ComErrorHandler.h"
#include "TolvoActionEventHandler.h"
#include "TolvoApplicationEventsHandler.h"
#include "TolvoSelectionEventHandler.h"

#include <StandInHost.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

// Lets a QVariant hold the id vector, so spied signal arguments can be read back with value<>().
Q_DECLARE_METATYPE(std::vector<TolvoObjectId>)

namespace {

HRESULT invoke(IDispatch &sink, DISPID dispId, std::vector<VARIANT> arguments = {})
{
    // Arguments are passed positionally in the given order with no named arguments. Every call
    // here passes at most one, so COM's reversed argument order never matters.
    DISPPARAMS params{arguments.data(), nullptr, static_cast<UINT>(arguments.size()), 0};
    // The result, exception info and argument-error pointers are null, so only the returned
    // HRESULT is checked.
    return sink.Invoke(dispId, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
}

class EventSinkTest : public testing::Test
{
protected:
    EventSinkTest()
    {
        // QSignalSpy needs the runtime registration to record a signal argument of this type.
        qRegisterMetaType<std::vector<TolvoObjectId>>();
        _set_com_error_handler(comErrorHandler);
    }
    ~EventSinkTest() override { _set_com_error_handler(nullptr); }

    Host::StandInHost host{QStringLiteral(VORIN_SAMPLE_MODEL)};
    const Tolvo::IApplicationPtr application = host.application();
};

} // namespace

TEST_F(EventSinkTest, answersQueryInterfaceForItsOwnInterfacesOnly)
{
    TolvoSelectionEventHandler sink(application->GetSelection());
    IDispatch *const self = &sink;

    for (const IID &iid :
         {__uuidof(IUnknown), __uuidof(IDispatch), __uuidof(Tolvo::_ISelectionEvents)}) {
        void *object = nullptr;
        EXPECT_EQ(sink.QueryInterface(iid, &object), S_OK);
        EXPECT_EQ(object, self);
    }
    // The out pointer starts at a known value, so the check below shows that E_NOTIMPL leaves it
    // untouched.
    void *untouched = &sink;
    EXPECT_EQ(sink.QueryInterface(__uuidof(Tolvo::_IActionEvents), &untouched), E_NOTIMPL);
    EXPECT_EQ(sink.QueryInterface(__uuidof(IConnectionPoint), &untouched), E_NOTIMPL);
    EXPECT_EQ(untouched, static_cast<void *>(&sink));
}

TEST_F(EventSinkTest, countsNoReferencesAndLivesAsLongAsItsOwner)
{
    auto sink = std::make_unique<TolvoApplicationEventsHandler>(application);
    // Constructing the sink advises it to the host exactly once.
    ASSERT_EQ(host.applicationSinkCount(), 1u);
    for (int i = 0; i < 3; ++i) {
        // AddRef and Release always return 1, even after an extra Release, so the object's
        // lifetime is tied to its C++ owner and not to a count.
        EXPECT_EQ(sink->AddRef(), 1u);
        EXPECT_EQ(sink->Release(), 1u);
        EXPECT_EQ(sink->Release(), 1u);
    }
    EXPECT_EQ(host.applicationSinkCount(), 1u);

    // Destroying the sink unadvises it.
    sink.reset();
    EXPECT_EQ(host.applicationSinkCount(), 0u);
}

TEST_F(EventSinkTest, applicationSinkSignalsOnlyTheClosingProject)
{
    TolvoApplicationEventsHandler sink(application);
    QSignalSpy closing(&sink, &TolvoApplicationEventsHandler::projectAboutToClose);

    VARIANT argument;
    VariantInit(&argument);
    // Dispid 1 with an empty argument returns S_OK but emits nothing, and dispid 3 is not
    // implemented. Only the host's own close event emits the signal.
    EXPECT_EQ(invoke(sink, 1, {argument}), S_OK);
    EXPECT_EQ(closing.count(), 0);
    EXPECT_EQ(invoke(sink, 3), E_NOTIMPL);
    EXPECT_EQ(closing.count(), 0);

    host.fireProjectAboutToClose();
    EXPECT_EQ(closing.count(), 1);
}

TEST_F(EventSinkTest, selectionSinkEmitsTheSelectedIdsInOrder)
{
    TolvoSelectionEventHandler sink(application->GetSelection());
    QSignalSpy selected(&sink, &TolvoSelectionEventHandler::objectSelected);
    // The ids are taken third object first, so the check shows the sink keeps the host's order
    // rather than sorting.
    const std::vector<TolvoObjectId> ids = host.model()->read([](const Host::ModelData &data) {
        return std::vector<TolvoObjectId>{data.objects.at(2).id, data.objects.at(0).id};
    });

    host.select(ids);
    // An empty selection still emits, with an empty vector.
    host.select({});
    ASSERT_EQ(selected.count(), 2);
    EXPECT_EQ(selected.at(0).at(0).value<std::vector<TolvoObjectId>>(), ids);
    EXPECT_TRUE(selected.at(1).at(0).value<std::vector<TolvoObjectId>>().empty());
    EXPECT_EQ(invoke(sink, 2), E_NOTIMPL);
}

TEST_F(EventSinkTest, aFailingHostCallInsideInvokeStaysInTheSink)
{
    TolvoSelectionEventHandler sink(application->GetSelection());
    QSignalSpy selected(&sink, &TolvoSelectionEventHandler::objectSelected);
    CapturedLog log;

    // Each failNext covers one call. The first is used by the event the host fires from select(),
    // the second by the direct invoke, which returns DISP_E_EXCEPTION. Both failures are logged
    // and neither emits.
    host.faults().failNext("ISelection::GetObjectIds", E_FAIL, QStringLiteral("selection lost"));
    host.select({1});
    host.faults().failNext("ISelection::GetObjectIds", E_FAIL, QStringLiteral("selection lost"));
    EXPECT_EQ(invoke(sink, 1), DISP_E_EXCEPTION);

    EXPECT_EQ(selected.count(), 0);
    EXPECT_EQ(log.criticals().count(QStringLiteral("Selection event failed: selection lost")), 2);
}

TEST_F(EventSinkTest, actionSinkSignalsTriggersButNotToggles)
{
    const Tolvo::IUIPtr ui = application->GetUI();
    const Tolvo::IActionPtr action = ui->CreateAction();
    QObject owner;
    // The owner QObject deletes the sink, so a raw pointer is enough here.
    auto *const sink = new TolvoActionEventHandler(action, &owner);
    QSignalSpy triggered(sink, &TolvoActionEventHandler::triggered);

    const Tolvo::IUIPanelExtensionPtr panel = ui->CreateUIPanelExtension();
    panel->AddToolButton(action);
    ui->AddPrimaryPanelExtension(panel);
    // Triggering the host's toolbar button reaches the sink, which emits once.
    host.primaryPanelButtons().back()->trigger();
    EXPECT_EQ(triggered.count(), 1);

    VARIANT_BOOL checked = VARIANT_TRUE;
    VARIANT toggled;
    VariantInit(&toggled);
    // A by-reference boolean argument for dispid 2, which returns S_OK without emitting triggered.
    toggled.vt = VT_BOOL | VT_BYREF;
    toggled.pboolVal = &checked;
    EXPECT_EQ(invoke(*sink, 2, {toggled}), S_OK);
    EXPECT_EQ(invoke(*sink, 3), E_NOTIMPL);
    EXPECT_EQ(triggered.count(), 1);
}
