/*
 * Checks that GetWindowRect and SetWindowLongPtrW with GWLP_HWNDPARENT go through the callbacks
 * installed by setHwndBridge. The fixture installs one callback that swaps a window's owner and
 * one that reads its frame, both over two known windows, 10 and 20. TearDown installs an empty
 * bridge so later tests see none. Without a bridge both calls fail and change nothing.
 */
#include <hwndbridge.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace {

// Makes an HWND from a small number so it can key the maps.
HWND handle(std::uintptr_t id)
{
    return reinterpret_cast<HWND>(id);
}

// A stand-in window system: known windows with frames and owners.
class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frames[handle(10)] = RECT{100, 50, 900, 650};
        m_frames[handle(20)] = RECT{0, 0, 300, 200};
        setHwndBridge({[this](HWND window, HWND owner) -> HWND {
                           // Unknown windows get null back and leave m_owners unchanged.
                           if (!m_frames.count(window))
                               return nullptr;
                           // operator[] yields null on first use, so the first owner set returns 0
                           // as the previous owner.
                           return std::exchange(m_owners[window], owner);
                       },
                       [this](HWND window, RECT *rect) {
                           const auto frame = m_frames.find(window);
                           if (frame == m_frames.end())
                               return false;
                           *rect = frame->second;
                           return true;
                       }});
    }
    void TearDown() override { setHwndBridge({}); }

    std::map<HWND, RECT> m_frames;
    std::map<HWND, HWND> m_owners;
};

TEST(WindowWithoutBridgeTest, WindowCallsFail)
{
    RECT rect{1, 2, 3, 4};
    EXPECT_EQ(GetWindowRect(handle(10), &rect), FALSE);
    // A failed call leaves the caller's rectangle as it was.
    EXPECT_EQ(rect.left, 1);
    EXPECT_EQ(SetWindowLongPtrW(handle(20), GWLP_HWNDPARENT, 10), 0);
}

TEST_F(WindowTest, GetWindowRectReadsTheFrameOfKnownWindows)
{
    RECT rect{};
    ASSERT_EQ(GetWindowRect(handle(10), &rect), TRUE);
    EXPECT_EQ(rect.left, 100);
    EXPECT_EQ(rect.top, 50);
    EXPECT_EQ(rect.right, 900);
    EXPECT_EQ(rect.bottom, 650);
    EXPECT_EQ(GetWindowRect(handle(30), &rect), FALSE);
    // The frame callback writes through the pointer unchecked, so a null rectangle must be refused
    // before reaching it.
    EXPECT_EQ(GetWindowRect(handle(10), nullptr), FALSE);
}

TEST_F(WindowTest, OwnerIsSetAndThePreviousOneReturned)
{
    EXPECT_EQ(SetWindowLongPtrW(handle(20), GWLP_HWNDPARENT, 10), 0);
    EXPECT_EQ(m_owners[handle(20)], handle(10));
    // This call returns 10, the owner set by the first call, and clearing to 0 stores null.
    EXPECT_EQ(SetWindowLongPtrW(handle(20), GWLP_HWNDPARENT, 0), 10);
    EXPECT_EQ(m_owners[handle(20)], nullptr);
}

TEST_F(WindowTest, OtherIndicesAndUnknownWindowsChangeNothing)
{
    // An index other than GWLP_HWNDPARENT is ignored and returns 0.
    EXPECT_EQ(SetWindowLongPtrW(handle(20), -16, 10), 0);
    EXPECT_EQ(SetWindowLongPtrW(nullptr, GWLP_HWNDPARENT, 10), 0);
    EXPECT_EQ(SetWindowLongPtrW(handle(30), GWLP_HWNDPARENT, 10), 0);
    // Short-circuiting means operator[] is reached only when some owner entry exists.
    EXPECT_TRUE(m_owners.empty() || m_owners[handle(20)] == nullptr);
}

} // namespace
