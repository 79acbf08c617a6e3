#pragma once

#include "ServiceRunner.h"
#include "StandInService.h"

#include <gtest/gtest.h>

// A test fixture whose tests each get a fresh stand-in service with the sample data.
class StandInServiceFixture : public ::testing::Test
{
protected:
    std::string url() const { return m_runner.url(); }
    std::string user() const { return m_runner.user(); }
    std::string password() const { return m_runner.password(); }
    VorinService::StandInService &service() const { return m_runner.service(); }

private:
    ServiceRunner m_runner;
};
