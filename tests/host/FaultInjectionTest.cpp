/*
 * Checks the host's fault injection together with the error handler that compiler COM support
 * calls when a wrapped method fails. The fixture installs recordingHandler, which stores the
 * HRESULT and the IErrorInfo description in lastHandled and then throws. Each failure therefore
 * surfaces as std::runtime_error and can be inspected afterwards. Faults are set on host.faults()
 * by method name: failNext and returnNullNext act on one call, failAlways until clear.
 */
#include "HostTestSupport.h"

#include <stdexcept>
#include <string>

namespace {

struct HandledError
{
    HRESULT result = S_OK;
    QString description;
};

// Global because the handler is a plain function pointer with no context.
HandledError lastHandled;

// Records what reached the handler and throws, as a plug-in's handler does.
void recordingHandler(HRESULT result, IErrorInfo *errorInfo)
{
    lastHandled = {result, QString()};
    BSTR description = nullptr;
    if (errorInfo && SUCCEEDED(errorInfo->GetDescription(&description))) {
        // The false argument makes _bstr_t take the BSTR over, so it is freed with the temporary.
        lastHandled.description = text(_bstr_t(description, false));
    }
    throw std::runtime_error(lastHandled.description.toStdString());
}

class FaultInjectionTest : public SampleHostTest
{
protected:
    FaultInjectionTest() { _set_com_error_handler(recordingHandler); }
    ~FaultInjectionTest() override { _set_com_error_handler(nullptr); }
};

} // namespace

TEST_F(FaultInjectionTest, InjectedFailureReachesTheErrorHandlerWithItsDescription)
{
    host.faults().failNext("IApplication::GetLocale", E_ACCESSDENIED,
                           QString::fromUtf8("Доступ к локали запрещён"));

    EXPECT_THROW(application->GetLocale(), std::runtime_error);
    EXPECT_EQ(lastHandled.result, E_ACCESSDENIED);
    EXPECT_EQ(lastHandled.description, QString::fromUtf8("Доступ к локали запрещён"));

    EXPECT_EQ(text(application->GetLocale()), QStringLiteral("ru_RU")); // failed once only
}

TEST_F(FaultInjectionTest, FailAlwaysLastsUntilCleared)
{
    host.faults().failAlways("IModelObjectCollection::GetById", E_FAIL,
                             QStringLiteral("model locked"));
    const Tolvo::IModelObjectCollectionPtr collection = objects();

    EXPECT_THROW(collection->GetById(101), std::runtime_error);
    EXPECT_THROW(collection->GetById(102), std::runtime_error);
    // Both calls failed with the same injected description.
    EXPECT_EQ(lastHandled.description, QStringLiteral("model locked"));
    host.faults().clear();
    EXPECT_TRUE(collection->GetById(101));
}

TEST_F(FaultInjectionTest, NullResultIsASuccessfulCallThatGivesNothing)
{
    host.faults().returnNullNext("IApplication::GetProject");

    Tolvo::IProject *project = nullptr;
    // The raw method shows that the injected null comes with S_OK, so only a caller that then uses
    // the result can fail.
    EXPECT_EQ(application->get_Project(&project), S_OK);
    EXPECT_EQ(project, nullptr);
    EXPECT_TRUE(application->GetProject());
}

TEST_F(FaultInjectionTest, CallThroughANullResultReachesTheHandlerAsInvalidPointer)
{
    host.faults().returnNullNext("IModelObject::GetProperties");
    const Tolvo::IPropertyContainerPtr properties = objects()->GetById(101)->GetProperties();

    // The wrapper's operator-> on a null pointer raises E_POINTER through the handler.
    EXPECT_THROW(properties->GetProperty(GUID_NULL), std::runtime_error);
    EXPECT_EQ(lastHandled.result, E_POINTER);
}

TEST_F(FaultInjectionTest, HostFailuresCarryTheHostsOwnDescription)
{
    EXPECT_THROW(objects()->GetByIndex(1000), std::runtime_error);
    EXPECT_EQ(lastHandled.result, DISP_E_BADINDEX);
    // Without injection, an out-of-range index fails with the host's own HRESULT and description.
    EXPECT_EQ(lastHandled.description, QStringLiteral("No model object at index 1000"));

    IConnectionPointContainerPtr container(application);
    EXPECT_EQ(container->EnumConnectionPoints(nullptr), E_NOTIMPL);
    // Raising E_NOTIMPL with the container and its IID routes it through the handler, which
    // records whatever description the error info then gives.
    EXPECT_THROW(_com_issue_errorex(E_NOTIMPL, container, __uuidof(IConnectionPointContainer)),
                 std::runtime_error);
    EXPECT_TRUE(lastHandled.description.contains(QStringLiteral("not implemented")));
}

TEST_F(FaultInjectionTest, FailingClassFactoryLeavesNoApplication)
{
    host.faults().failNext("IClassFactory::CreateInstance", E_OUTOFMEMORY,
                           QStringLiteral("no memory"));

    Tolvo::IApplicationPtr created;
    EXPECT_EQ(created.CreateInstance(__uuidof(Tolvo::Application), nullptr, CLSCTX_INPROC_SERVER),
              E_OUTOFMEMORY);
    EXPECT_FALSE(created);
}
