/*
 * Checks the per-thread error info slot. CreateErrorInfo builds an object whose setters read back
 * through IErrorInfo. SetErrorInfo replaces or clears the current thread's value, and GetErrorInfo
 * hands it over once. TearDown clears the slot so one test's value cannot reach the next.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <thread>

namespace {

// The setters take non-const strings, hence the const_cast. The result is an IErrorInfoPtr queried
// from the same object.
IErrorInfoPtr makeErrorInfo(const char16_t *description)
{
    ICreateErrorInfoPtr created;
    EXPECT_EQ(CreateErrorInfo(&created), S_OK);
    created->SetDescription(const_cast<LPOLESTR>(description));
    created->SetSource(const_cast<LPOLESTR>(u"Model"));
    return IErrorInfoPtr(created);
}

// _bstr_t with false adopts the returned BSTR, so it is freed with the result.
_bstr_t descriptionOf(IErrorInfo *errorInfo)
{
    BSTR description = nullptr;
    EXPECT_EQ(errorInfo->GetDescription(&description), S_OK);
    return _bstr_t(description, false);
}

class ErrorInfoTest : public ::testing::Test
{
protected:
    void TearDown() override { SetErrorInfo(0, nullptr); }
};

TEST_F(ErrorInfoTest, CreatedErrorInfoReadsBackWhatWasSet)
{
    // Non-ASCII text checks that the description round-trips as UTF-16 unchanged.
    const IErrorInfoPtr errorInfo = makeErrorInfo(u"Стена без слоёв");
    ASSERT_TRUE(errorInfo);
    EXPECT_EQ(descriptionOf(errorInfo), _bstr_t(u"Стена без слоёв"));
    BSTR source = nullptr;
    EXPECT_EQ(errorInfo->GetSource(&source), S_OK);
    EXPECT_EQ(_bstr_t(source, false), _bstr_t("Model"));
}

TEST_F(ErrorInfoTest, GetErrorInfoHandsOverOnceThenReportsNone)
{
    SetErrorInfo(0, makeErrorInfo(u"first"));
    IErrorInfoPtr taken;
    // GetErrorInfo takes the value off the thread, so the second call finds none, returns S_FALSE
    // and writes null.
    EXPECT_EQ(GetErrorInfo(0, &taken), S_OK);
    EXPECT_EQ(descriptionOf(taken), _bstr_t("first"));

    IErrorInfoPtr again;
    EXPECT_EQ(GetErrorInfo(0, &again), S_FALSE);
    EXPECT_FALSE(again);
}

TEST_F(ErrorInfoTest, SetErrorInfoReplacesAndNullClears)
{
    SetErrorInfo(0, makeErrorInfo(u"first"));
    SetErrorInfo(0, makeErrorInfo(u"second"));
    IErrorInfoPtr taken;
    ASSERT_EQ(GetErrorInfo(0, &taken), S_OK);
    EXPECT_EQ(descriptionOf(taken), _bstr_t("second"));

    SetErrorInfo(0, makeErrorInfo(u"third"));
    SetErrorInfo(0, nullptr);
    IErrorInfoPtr none;
    EXPECT_EQ(GetErrorInfo(0, &none), S_FALSE);
}

TEST_F(ErrorInfoTest, EachThreadHasItsOwn)
{
    SetErrorInfo(0, makeErrorInfo(u"main thread"));
    HRESULT otherThreadResult = S_OK;
    // The other thread starts with an empty slot, and what it sets stays with that thread, so the
    // main thread's value is untouched.
    std::thread other([&otherThreadResult] {
        IErrorInfoPtr none;
        otherThreadResult = GetErrorInfo(0, &none);
        SetErrorInfo(0, makeErrorInfo(u"other thread"));
    });
    other.join();
    EXPECT_EQ(otherThreadResult, S_FALSE);

    IErrorInfoPtr taken;
    ASSERT_EQ(GetErrorInfo(0, &taken), S_OK);
    EXPECT_EQ(descriptionOf(taken), _bstr_t("main thread"));
}

} // namespace
