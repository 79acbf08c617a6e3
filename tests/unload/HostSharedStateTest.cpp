// What the plug-in shares with the host process while it is loaded (Qt's message handler, the
// handling of failed COM calls) must serve the host as before once the plug-in is gone, and
// must never leave the host calling into the unloaded library.
#include "UnloadHost.h"

#include <comdef.h>

#include <gtest/gtest.h>

namespace {

// A host call through a null smart pointer, as host code makes it; the host expects _com_error.
void failHostComCall()
{
    IDispatchPtr nothing;
    UINT count = 0;
    nothing->GetTypeInfoCount(&count);
}

} // namespace

TEST(HostSharedStateTest, hostComErrorsReachTheHostAsComErrorsBeforeWhileAndAfterThePlugin)
{
    ASSERT_FALSE(UnloadHost::libraryMapped());
    EXPECT_THROW(failHostComCall(), _com_error) << "before the plug-in is loaded";
    {
        UnloadHost host;
        ASSERT_TRUE(host.load());
        EXPECT_THROW(failHostComCall(), _com_error) << "while the plug-in is loaded";
        host.close();
    }
    ASSERT_FALSE(UnloadHost::libraryMapped());
    EXPECT_THROW(failHostComCall(), _com_error) << "after the plug-in is unloaded";
}
