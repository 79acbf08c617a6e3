/*
 * Checks the _com_ptr_t smart pointers. Construction from a raw pointer AddRefs and destruction
 * releases. Construction or assignment from another interface goes through QueryInterface and
 * yields null when the query fails. Attach, Detach, move and operator& hand references over
 * without adding any. Every test uses one TestObject, whose count must be back at 1 in TearDown.
 */
#include "TestObject.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// Implemented by no object, so queries for it fail.
struct IUnsupported : IUnknown
{
};

} // namespace

COM_DECLARE_UUID(IUnsupported, "0D3C5E7A-2B1F-4C8D-9E6A-7F1B3C5D9E20")
_COM_SMARTPTR_TYPEDEF(IUnsupported, __uuidof(IUnsupported));

namespace {

class ComPtrTest : public ::testing::Test
{
protected:
    IDispatch *dispatch() { return &m_object; }
    void TearDown() override { EXPECT_EQ(m_object.references(), 1u) << "references balance"; }

    TestObject m_object;
};

TEST_F(ComPtrTest, RawPointerIsAddRefedAndReleasedOnDestruction)
{
    {
        const IDispatchPtr held(dispatch());
        EXPECT_EQ(m_object.references(), 2u);
        const IDispatchPtr copy = held;
        EXPECT_EQ(m_object.references(), 3u);
        EXPECT_EQ(copy, held);
        EXPECT_EQ(copy, dispatch());
    }
    EXPECT_EQ(m_object.references(), 1u);

    // The false argument skips the AddRef, so the manual AddRef below supplies the reference the
    // destructor will release.
    const IDispatchPtr attached(dispatch(), false);
    m_object.AddRef();
    EXPECT_EQ(m_object.references(), 2u);
}

TEST_F(ComPtrTest, OtherInterfaceIsQueriedAndMissingOneGivesNull)
{
    const IDispatchPtr held(dispatch());
    const IUnknownPtr unknown(held);
    EXPECT_TRUE(unknown);
    EXPECT_EQ(m_object.references(), 3u);

    // The failed query leaves the pointer null.
    const IUnsupportedPtr unsupported(held);
    EXPECT_FALSE(unsupported);
    EXPECT_TRUE(!unsupported);
    EXPECT_EQ(unsupported, nullptr);

    // A TestObject built with no interface argument does not provide ISupportErrorInfo.
    const ISupportErrorInfoPtr noErrorSupport(dispatch());
    EXPECT_FALSE(noErrorSupport);
    // Converting an empty pointer yields an empty one.
    const IUnknownPtr fromNull(IDispatchPtr{});
    EXPECT_FALSE(fromNull);
}

TEST_F(ComPtrTest, AddressOfReleasesWhatIsHeldForAnOutParameter)
{
    IDispatchPtr held(dispatch());
    // operator& releases what was held and returns the address of the emptied slot, ready for a
    // call that fills an out parameter.
    IDispatch **out = &held;
    EXPECT_EQ(*out, nullptr);
    EXPECT_EQ(m_object.references(), 1u);
    *out = dispatch();
    // Matches the reference an out parameter carries, so the destructor's Release balances.
    m_object.AddRef();
    EXPECT_EQ(held.GetInterfacePtr(), dispatch());
}

TEST_F(ComPtrTest, AssignmentMoveAttachAndDetachKeepCountsRight)
{
    IDispatchPtr first(dispatch());
    IDispatchPtr second;
    second = first;
    EXPECT_EQ(m_object.references(), 3u);
    // Self-assignment through a second name, as it happens in real code (and without the
    // compiler's warning about the literal form).
    const IDispatchPtr &sameObject = second;
    second = sameObject;
    EXPECT_EQ(m_object.references(), 3u);
    // A move hands the reference over: first is emptied and the count does not change.
    IDispatchPtr moved(std::move(first));
    EXPECT_FALSE(first);
    EXPECT_EQ(m_object.references(), 3u);
    second = nullptr;
    EXPECT_EQ(m_object.references(), 2u);

    // Detach gives the reference to the caller without releasing it, and Attach with no flag
    // adopts it back without an AddRef.
    IDispatch *detached = moved.Detach();
    EXPECT_FALSE(moved);
    EXPECT_EQ(m_object.references(), 2u);
    moved.Attach(detached);
    EXPECT_EQ(m_object.references(), 2u);
    moved.Attach(dispatch(), true);
    EXPECT_EQ(m_object.references(), 2u) << "attaching the same object again adds one, drops one";
    // Release on the smart pointer releases the object and empties the pointer.
    moved.Release();
    EXPECT_FALSE(moved);
}

TEST_F(ComPtrTest, MoveAssignmentAndAssignmentFromAnotherInterface)
{
    IDispatchPtr source(dispatch());
    IDispatchPtr target;
    target = std::move(source);
    EXPECT_FALSE(source);
    EXPECT_EQ(target, dispatch());
    EXPECT_EQ(m_object.references(), 2u);

    IUnknownPtr unknown;
    // Assigning from another interface type queries the object. When the query fails, the target
    // stays null and no reference is taken.
    unknown = target;
    EXPECT_TRUE(unknown);
    EXPECT_EQ(m_object.references(), 3u);
    IUnsupportedPtr unsupported;
    unsupported = target;
    EXPECT_FALSE(unsupported);
    EXPECT_EQ(m_object.references(), 3u);
}

TEST_F(ComPtrTest, CallsGoThroughToTheObject)
{
    const IDispatchPtr held(dispatch());
    // Preset to 99 so the check shows the call wrote 0.
    UINT count = 99;
    EXPECT_EQ(held->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 0u);
    // operator* reaches the same object, and TestObject answers Invoke for this id with
    // DISP_E_MEMBERNOTFOUND.
    EXPECT_EQ((*held).Invoke(1, IID_NULL, 0, DISPATCH_METHOD, nullptr, nullptr, nullptr, nullptr),
              DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(IDispatchPtr::GetIID(), __uuidof(IDispatch));
}

} // namespace
