#pragma once

#include "RowTable.h"

#include <StandInHost.h>

#include <gtest/gtest.h>

// The stand-in host of the test program. One for the whole process, since the plug-in binds to
// the first host application it creates; tests change its model instead of replacing it.
Host::StandInHost &testHost();

// The sample model's object with this id.
Tolvo::IModelObjectPtr sampleObject(TolvoObjectId id);

// Changes one object of the current model in place.
void changeObject(TolvoObjectId id, const std::function<void(Host::ObjectData &)> &change);

// Captions come out as "context:key", so tests see which translation each row asks for.
QString caption(const char *context, const char *key);

// Every test starts from the sample model, with no fault installed and an empty level-name
// cache.
class PropertyTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
};
