#pragma once

#include "CapturedLog.h"
#include "VorinRecord.h"

#include <StandInHost.h>

#include <gtest/gtest.h>

#include <memory>

// A host model with objects of several kinds for gathering estimate data:
//   1  level "Этаж 1"
//   5  wall on level 1, mark "С-1": Volume 2.5, NetVolume 2.25, NominalThickness 0.3, Area 0
//   17 slab without level or mark: Area 30, NetVolume 6, NominalThickness 0
//   42 column on level 1 with an empty mark: Volume 0.36
//   60 room on level 1: NetFloorArea 18.5
//   77 stair on level 1, mark "ЛМ-1": NumberOfRiser 12
//   90 an object of a type the plug-in does not know: Volume 1
// Host failures reach the plug-in's COM error handler, as in the running plug-in.
class EstimateModelFixture : public ::testing::Test
{
protected:
    EstimateModelFixture();
    ~EstimateModelFixture() override;

    static void SetUpTestSuite();
    static void TearDownTestSuite();

    Host::StandInHost &host() const { return *m_host; }

    CapturedLog log;

private:
    std::unique_ptr<Host::StandInHost> m_host;
};
