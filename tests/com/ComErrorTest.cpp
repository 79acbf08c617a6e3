/*
 * Exercises the error path of the COM support layer. _com_issue_errorex and calls through null
 * smart pointers reach the handler set with _set_com_error_handler, or throw _com_error when none
 * is set. The recording handler turns what it receives into a HandledError exception.
 * CountedErrorInfo's count shows the thread's error info is neither leaked nor over-released. A
 * case table fixes when the handler receives the thread's error info, and further tests cover
 * _com_error's message text and how copies share the error info reference.
 */
#include "TestObject.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What the recording handler saw; thrown so that the failing call does not go on.
struct HandledError
{
    HRESULT hr;
    bool hadErrorInfo;
    std::string description;
};

// Records the code, whether error info came (it may be null) and its description. _bstr_t with
// false adopts the returned BSTR and frees it. Throwing is the only way out, so the failing call
// never continues.
[[noreturn]] void recordingHandler(HRESULT hr, IErrorInfo *errorInfo)
{
    HandledError handled{hr, errorInfo != nullptr, {}};
    BSTR description = nullptr;
    if (errorInfo && SUCCEEDED(errorInfo->GetDescription(&description)))
        handled.description = static_cast<const char *>(_bstr_t(description, false));
    throw handled;
}

// Returns normally, to show the layer stops the call itself when the handler does not throw.
void returningHandler(HRESULT, IErrorInfo *) {}

// An error info that counts its references, to show the layer neither leaks nor
// over-releases what it takes from the thread.
class CountedErrorInfo final : public IErrorInfo
{
public:
    explicit CountedErrorInfo(const char16_t *description)
        : m_description(description)
    {}
    ~CountedErrorInfo() override = default;
    ULONG references() const { return m_references; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override
    {
        if (iid != __uuidof(IUnknown) && iid != __uuidof(IErrorInfo))
            return E_NOINTERFACE;
        *object = static_cast<IErrorInfo *>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
    // Release never deletes, because instances live on the stack. The count only records whether
    // references balance.
    ULONG STDMETHODCALLTYPE Release() override { return --m_references; }
    HRESULT STDMETHODCALLTYPE GetGUID(GUID *guid) override
    {
        *guid = GUID_NULL;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetSource(BSTR *source) override
    {
        *source = SysAllocString(u"Test");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDescription(BSTR *description) override
    {
        *description = SysAllocString(m_description);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetHelpFile(BSTR *helpFile) override
    {
        *helpFile = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetHelpContext(DWORD *helpContext) override
    {
        *helpContext = 0;
        return S_OK;
    }

private:
    const char16_t *m_description;
    // Starts at 1 for the owning scope, which is why tests expect 1 once every borrowed reference
    // is returned.
    ULONG m_references = 1;
};

// An empty interface used only for its id, so a TestObject can report error support for an
// interface other than the one called.
struct IOtherInterface : IUnknown
{
};

} // namespace

COM_DECLARE_UUID(IOtherInterface, "6A0C2F1E-7C55-4B0B-9E55-1D3F2A9C8E41")

namespace {

class ComErrorHandlerTest : public ::testing::Test
{
protected:
    // The handler is installed per test. TearDown restores the default and clears the thread's
    // error info so neither reaches later tests.
    void SetUp() override { _set_com_error_handler(&recordingHandler); }
    void TearDown() override
    {
        _set_com_error_handler(nullptr);
        SetErrorInfo(0, nullptr);
    }

    CountedErrorInfo m_threadError{u"The wall has no layers"};
};

// Selects which object, if any, is passed to _com_issue_errorex as the failing one.
enum class ObjectKind { None, SupportsCalledInterface, SupportsOtherInterface, NoErrorSupport };

struct ErrorInfoCase
{
    const char *name;
    ObjectKind object;
    // threadHasErrorInfo sets the thread's error info before the call, and handlerGetsErrorInfo is
    // the expected outcome.
    bool threadHasErrorInfo;
    bool handlerGetsErrorInfo;
};

class ComIssueErrorexTest
    : public ComErrorHandlerTest
    , public ::testing::WithParamInterface<ErrorInfoCase>
{
};

TEST_P(ComIssueErrorexTest, PassesErrorInfoOnlyWhenTheObjectReportsItForTheInterface)
{
    const ErrorInfoCase &testCase = GetParam();
    // By the case table, error info reaches the handler only from the object built with IDispatch,
    // the interface named in the call, and only when the thread holds error info.
    TestObject supportsCalled(__uuidof(IDispatch));
    TestObject supportsOther(__uuidof(IOtherInterface));
    TestObject noErrorSupport;
    IUnknown *object = nullptr;
    switch (testCase.object) {
    case ObjectKind::None:
        break;
    case ObjectKind::SupportsCalledInterface:
        object = static_cast<IDispatch *>(&supportsCalled);
        break;
    case ObjectKind::SupportsOtherInterface:
        object = static_cast<IDispatch *>(&supportsOther);
        break;
    case ObjectKind::NoErrorSupport:
        object = static_cast<IDispatch *>(&noErrorSupport);
        break;
    }
    if (testCase.threadHasErrorInfo)
        SetErrorInfo(0, &m_threadError);

    try {
        // recordingHandler always throws, so control reaches the catch block whenever the handler
        // runs.
        _com_issue_errorex(DISP_E_TYPEMISMATCH, object, __uuidof(IDispatch));
    } catch (const HandledError &handled) {
        EXPECT_EQ(handled.hr, DISP_E_TYPEMISMATCH);
        EXPECT_EQ(handled.hadErrorInfo, testCase.handlerGetsErrorInfo);
        EXPECT_EQ(handled.description,
                  testCase.handlerGetsErrorInfo ? "The wall has no layers" : "");
    }

    // Error info that was not handed to the handler stays with the thread.
    IErrorInfo *left = nullptr;
    const bool stillSet = GetErrorInfo(0, &left) == S_OK;
    EXPECT_EQ(stillSet, testCase.threadHasErrorInfo && !testCase.handlerGetsErrorInfo);
    // GetErrorInfo took the info off the thread with a reference, which is released here to bring
    // the count back to 1.
    if (left)
        left->Release();
    // All four counts back at 1 show the layer released every reference it took from the thread
    // and the objects.
    EXPECT_EQ(m_threadError.references(), 1u);
    EXPECT_EQ(supportsCalled.references(), 1u);
    EXPECT_EQ(supportsOther.references(), 1u);
    EXPECT_EQ(noErrorSupport.references(), 1u);
}

// The generator makes each case's name the test suffix, for example
// Cases/ComIssueErrorexTest.PassesErrorInfoOnlyWhenTheObjectReportsItForTheInterface/NullObject.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComIssueErrorexTest,
    ::testing::Values(
        ErrorInfoCase{"SupportedWithThreadInfo", ObjectKind::SupportsCalledInterface, true, true},
        ErrorInfoCase{"SupportedWithoutThreadInfo", ObjectKind::SupportsCalledInterface, false,
                      false},
        ErrorInfoCase{"OtherInterfaceSupported", ObjectKind::SupportsOtherInterface, true, false},
        ErrorInfoCase{"NoErrorSupport", ObjectKind::NoErrorSupport, true, false},
        ErrorInfoCase{"NullObject", ObjectKind::None, true, false}),
    [](const ::testing::TestParamInfo<ErrorInfoCase> &info) { return info.param.name; });

TEST_F(ComErrorHandlerTest, CallThroughNullPointerReportsInvalidPointerWithoutErrorInfo)
{
    // Thread error info is set so that its absence in the handler shows a call through a null
    // pointer never passes it on.
    SetErrorInfo(0, &m_threadError);
    IDispatchPtr empty;
    try {
        UINT count = 0;
        empty->GetTypeInfoCount(&count);
        FAIL() << "a call through a null pointer went on";
    } catch (const HandledError &handled) {
        EXPECT_EQ(handled.hr, E_POINTER);
        EXPECT_FALSE(handled.hadErrorInfo);
    }
}

TEST_F(ComErrorHandlerTest, ReleaseAndAddRefOfNullPointerReportInvalidPointer)
{
    IDispatchPtr empty;
    // On an empty pointer, both calls go to the error handler instead of doing nothing.
    EXPECT_THROW(empty.Release(), HandledError);
    EXPECT_THROW(empty.AddRef(), HandledError);
}

TEST_F(ComErrorHandlerTest, HandlerThatReturnsStillStopsTheCall)
{
    _set_com_error_handler(&returningHandler);
    IDispatchPtr empty;
    // Even when the handler returns, operator-> on an empty pointer throws _com_error rather than
    // handing back null.
    EXPECT_THROW(empty.operator->(), _com_error);
}

// No handler is installed here, so the default one throws _com_error built from the thread's error
// info. The Source "Test" comes from CountedErrorInfo::GetSource.
TEST(ComErrorDefaultHandlerTest, ThrowsComErrorKeepingTheErrorInfo)
{
    CountedErrorInfo threadError(u"Object is locked");
    TestObject object(__uuidof(IDispatch));
    SetErrorInfo(0, &threadError);
    try {
        _com_issue_errorex(E_ACCESSDENIED, static_cast<IDispatch *>(&object), __uuidof(IDispatch));
    } catch (const _com_error &error) {
        EXPECT_EQ(error.Error(), E_ACCESSDENIED);
        EXPECT_STREQ(static_cast<const char *>(error.Description()), "Object is locked");
        EXPECT_STREQ(static_cast<const char *>(error.Source()), "Test");
        IErrorInfoPtr info;
        // Attach adopts the reference ErrorInfo returns, and info drops it at scope end. The final
        // count of 1 shows these balance.
        info.Attach(error.ErrorInfo());
        EXPECT_EQ(info.GetInterfacePtr(), &threadError);
    }
    EXPECT_EQ(threadError.references(), 1u);
}

TEST(ComErrorDefaultHandlerTest, ErrorWithoutErrorInfoHasNoDescription)
{
    try {
        _com_issue_error(E_FAIL);
    } catch (const _com_error &error) {
        EXPECT_EQ(error.Error(), E_FAIL);
        EXPECT_EQ(error.ErrorInfo(), nullptr);
        // Without error info there is no description, so the returned _bstr_t tests false.
        EXPECT_FALSE(error.Description());
    }
}

struct MessageCase
{
    HRESULT hr;
    const char *message;
};

class ComErrorMessageTest : public ::testing::TestWithParam<MessageCase>
{
};

TEST_P(ComErrorMessageTest, GivesTheSystemText)
{
    const _com_error error(GetParam().hr);
    EXPECT_STREQ(error.ErrorMessage(), GetParam().message);
}

// Codes without system text show as "Unknown error 0x" plus eight upper-case hex digits, so 2
// becomes 0x00000002.
INSTANTIATE_TEST_SUITE_P(
    Codes, ComErrorMessageTest,
    ::testing::Values(MessageCase{E_POINTER, "Invalid pointer"},
                      MessageCase{E_NOINTERFACE, "No such interface supported"},
                      MessageCase{E_FAIL, "Unspecified error"},
                      MessageCase{E_INVALIDARG, "The parameter is incorrect."},
                      MessageCase{REGDB_E_CLASSNOTREG, "Class not registered"},
                      MessageCase{DISP_E_BADINDEX, "Invalid index."},
                      MessageCase{static_cast<HRESULT>(0x8004ABCDu), "Unknown error 0x8004ABCD"},
                      MessageCase{static_cast<HRESULT>(0x00000002u), "Unknown error 0x00000002"}));

TEST(ComErrorTest, CopiesShareTheErrorInfoReference)
{
    CountedErrorInfo info(u"shared");
    {
        // The true argument asks for an AddRef. One reference for this scope, one for original and
        // one for copy make 3. Assigning an error without info drops copy's, giving 2, and leaving
        // the block drops original's.
        const _com_error original(E_FAIL, &info, true);
        _com_error copy(original);
        EXPECT_EQ(info.references(), 3u);
        copy = _com_error(E_POINTER);
        EXPECT_EQ(info.references(), 2u);
        EXPECT_EQ(copy.Error(), E_POINTER);
    }
    EXPECT_EQ(info.references(), 1u);
}

} // namespace
