/*
 * Checks the application object a plug-in sees through the SampleHostTest fixture. It must be one
 * shared instance, report the host's locale and window handle, answer only its own interfaces, and
 * raise selection and project events through connection points. Events are captured with
 * EventRecorder, whose reaction runs inside each event and so observes the host's state at firing
 * time. Each test unadvises its sinks before the recorder leaves the stack.
 */
#include "EventRecorder.h"
#include "HostTestSupport.h"

#include <model/ObjectTypes.h>

using ApplicationTest = SampleHostTest;

TEST_F(ApplicationTest, EveryCreationGivesTheOneApplication)
{
    Tolvo::IApplicationPtr second;
    ASSERT_EQ(second.CreateInstance(__uuidof(Tolvo::Application), nullptr, CLSCTX_INPROC_SERVER),
              S_OK);

    // A second creation returns the same interface pointer, and so the same selection object.
    EXPECT_EQ(second.GetInterfacePtr(), application.GetInterfacePtr());
    EXPECT_EQ(second->GetSelection().GetInterfacePtr(),
              application->GetSelection().GetInterfacePtr());
}

TEST_F(ApplicationTest, GivesTheLocaleAndWindowHandleTheHostSet)
{
    host.setLocale(QStringLiteral("en_GB"));
    host.setMainWindowHandle(0x5a5a);

    EXPECT_EQ(text(application->GetLocale()), QStringLiteral("en_GB"));
    EXPECT_EQ(application->GetMainWindowHandle(), 0x5a5a);
}

TEST_F(ApplicationTest, AnswersOnlyForItsInterfaces)
{
    IUnknown *found = nullptr;
    EXPECT_EQ(application->QueryInterface(__uuidof(IDispatch), reinterpret_cast<void **>(&found)),
              S_OK);
    // A raw out-pointer from a successful QueryInterface carries a reference that must be released
    // by hand.
    found->Release();
    EXPECT_EQ(
        application->QueryInterface(__uuidof(Tolvo::IModel), reinterpret_cast<void **>(&found)),
        E_NOINTERFACE);
    // A failed query must also null the out-pointer.
    EXPECT_EQ(found, nullptr);

    ISupportErrorInfoPtr errorInfo(application);
    ASSERT_TRUE(errorInfo);
    EXPECT_EQ(errorInfo->InterfaceSupportsErrorInfo(__uuidof(Tolvo::IApplication)), S_OK);
    // Error info is reported only for IApplication; other interfaces get S_FALSE.
    EXPECT_EQ(errorInfo->InterfaceSupportsErrorInfo(__uuidof(Tolvo::IModel)), S_FALSE);
}

TEST_F(ApplicationTest, SelectionEventsReachTheSinkUntilUnadvised)
{
    EventRecorder sink(__uuidof(Tolvo::_ISelectionEvents));
    std::vector<std::vector<TolvoObjectId>> seen;
    const Tolvo::ISelectionPtr selection = application->GetSelection();
    sink.setReaction(
        [&](DISPID, DISPPARAMS *) { seen.push_back(idsOf(selection->GetObjectIds())); });
    sink.adviseOn(selection);
    EXPECT_EQ(host.selectionSinkCount(), 1u);

    host.select({301, 101, 802});
    // An empty selection still fires an event, recorded as an empty list.
    host.select({});
    sink.unadvise();
    // After unadvise the host still changes the selection, but no event reaches the sink.
    host.select({401});

    ASSERT_EQ(sink.events().size(), 2u);
    EXPECT_EQ(sink.events()[0].dispId, Tolvo::DISPID_SelectionChanged);
    EXPECT_TRUE(sink.events()[0].argumentTypes.empty());
    EXPECT_EQ(seen, (std::vector<std::vector<TolvoObjectId>>{{301, 101, 802}, {}}));
    EXPECT_EQ(host.selectionSinkCount(), 0u);
    // Back to the recorder's own count, so the host released every reference it took.
    EXPECT_EQ(sink.references(), 1u);
    EXPECT_EQ(idsOf(selection->GetObjectIds()), std::vector<TolvoObjectId>{401});
}

TEST_F(ApplicationTest, ProjectAboutToCloseCarriesTheReadableProject)
{
    EventRecorder sink(__uuidof(Tolvo::_IApplicationEvents));
    QString filePathSeenInEvent;
    sink.setReaction([&](DISPID, DISPPARAMS *params) {
        // The project arrives as the only argument, rgvarg[0], as IDispatch. The smart pointers
        // query for IProject and release on leaving the lambda.
        const Tolvo::IProjectPtr project(IDispatchPtr(params->rgvarg[0].pdispVal));
        filePathSeenInEvent = text(project->GetFilePath());
    });
    sink.adviseOn(application);

    host.fireProjectAboutToClose();
    sink.unadvise();
    // Fired again after unadvise so the single recorded event shows the sink was removed.
    host.fireProjectAboutToClose();

    ASSERT_EQ(sink.events().size(), 1u);
    EXPECT_EQ(sink.events()[0].dispId, Tolvo::DISPID_ProjectAboutToClose);
    EXPECT_EQ(sink.events()[0].argumentTypes, std::vector<VARTYPE>{VT_DISPATCH});
    EXPECT_EQ(filePathSeenInEvent, QString::fromUtf8("/home/projects/sadovaya-12/Жилой дом.tpr"));
    EXPECT_EQ(host.applicationSinkCount(), 0u);
}

TEST_F(ApplicationTest, ConnectionPointsServeOnlyTheirEventInterface)
{
    IConnectionPointContainerPtr container(application);
    IConnectionPoint *point = nullptr;
    // The application has no point for selection events; those are served by the selection object.
    EXPECT_EQ(container->FindConnectionPoint(__uuidof(Tolvo::_ISelectionEvents), &point),
              CONNECT_E_NOCONNECTION);
    EXPECT_EQ(point, nullptr);

    ASSERT_EQ(container->FindConnectionPoint(__uuidof(Tolvo::_IApplicationEvents), &point), S_OK);
    // A cookie that was never issued is refused rather than ignored.
    EXPECT_EQ(point->Unadvise(42), CONNECT_E_NOCONNECTION);
    point->Release();
}

TEST_F(ApplicationTest, ASinkRemovedByAnEarlierSinkIsNotCalled)
{
    EventRecorder first(__uuidof(Tolvo::_ISelectionEvents));
    EventRecorder second(__uuidof(Tolvo::_ISelectionEvents));
    first.adviseOn(application->GetSelection());
    second.adviseOn(application->GetSelection());
    // Set after both are advised. The test relies on first being called before second, so second
    // is removed mid-dispatch.
    first.setReaction([&](DISPID, DISPPARAMS *) { second.unadvise(); });

    host.select({101});

    EXPECT_EQ(first.events().size(), 1u);
    EXPECT_TRUE(second.events().empty());
    first.unadvise();
}
