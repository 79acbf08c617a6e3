/*
 * Checks how FaultInjector picks the fault for a request. A fault narrowed by forParamName wins
 * over the general fault of the same operation, and a later inject replaces an earlier one. A
 * sequence is used up one request at a time, after which the standing fault applies again. clear
 * removes one operation's faults and clearAll removes all of them.
 */
#include "FaultInjector.h"

#include <gtest/gtest.h>

using namespace VorinService;

TEST(FaultInjectorTest, aFaultNarrowedToAListWinsOverTheGeneralOne)
{
    FaultInjector faults;
    faults.inject("GetDataList", Fault::httpStatus(500));
    faults.inject("GetDataList", Fault::soapFault("нет типов", "").forParamName("all_types"));

    EXPECT_EQ(faults.faultFor("GetDataList", "all_types")->kind, Fault::Kind::SoapFault);
    EXPECT_EQ(faults.faultFor("GetDataList", "standart")->kind, Fault::Kind::HttpStatus);
    // An operation with nothing injected gives an empty result, which is different from a fault of
    // kind None.
    EXPECT_FALSE(faults.faultFor("GetVersion", ""));
}

TEST(FaultInjectorTest, aNewFaultReplacesTheOneForTheSameRequestsUntilCleared)
{
    FaultInjector faults;
    faults.inject("GetVersion", Fault::httpStatus(500));
    faults.inject("GetVersion", Fault::httpStatus(401).after(std::chrono::milliseconds(20)));
    faults.inject("CreateDocs", Fault::errorAnswer(std::nullopt));

    const auto fault = faults.faultFor("GetVersion", "");
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->status, 401);
    EXPECT_EQ(fault->wait, std::chrono::milliseconds(20));

    faults.clear("GetVersion");
    EXPECT_FALSE(faults.faultFor("GetVersion", ""));
    EXPECT_TRUE(faults.faultFor("CreateDocs", ""));
    faults.clearAll();
    EXPECT_FALSE(faults.faultFor("CreateDocs", ""));
}

TEST(FaultInjectorTest, aSequenceMeetsTheNextRequestsInOrderBeforeTheStandingFault)
{
    FaultInjector faults;
    faults.inject("SetDataList", Fault::httpStatus(503));
    faults.injectSequence("SetDataList", {Fault(), Fault::soapFault("занято", "")});

    const auto first = faults.faultFor("SetDataList", "");
    ASSERT_TRUE(first);
    // A default Fault in a sequence still yields a result, of kind None, and uses up one step of
    // the sequence.
    EXPECT_EQ(first->kind, Fault::Kind::None);
    EXPECT_EQ(faults.faultFor("SetDataList", "")->kind, Fault::Kind::SoapFault);
    EXPECT_EQ(faults.faultFor("SetDataList", "")->status, 503) << "the sequence is used up";
    EXPECT_FALSE(faults.faultFor("GetVersion", ""));
}
