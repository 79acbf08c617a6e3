#pragma once

#include "CommandFactory.h"
#include "ServiceRunner.h"
#include "StandInService.h"

#include <gtest/gtest.h>

#include <memory>

// Test data of the estimate service functions: one construction project with one document and
// one without documents, a small catalogue with a duplicate code and recommended types written
// in both letter cases, and records with a duplicate standard for object 5.
namespace EstimateData {

extern const char projectId[];
extern const char projectWithoutDocumentsId[];
extern const char documentId[];
// The row-28 type as the service writes it, and the same GUID in upper case.
extern const char lowerCaseType[];
extern const char upperCaseType[];
extern const char firstRowType[];

VorinService::ServiceData serviceData();

} // namespace EstimateData

// Runs the stand-in service with the estimate test data (or the given data) on 127.0.0.1 and
// hands out proxy handles the way a command factory does.
class EstimateServiceFixture : public ::testing::Test
{
protected:
    EstimateServiceFixture();
    explicit EstimateServiceFixture(VorinService::ServiceData data);

    VorinService::StandInService &service() const { return m_runner.service(); }
    WebService::CommandFactory &factory() { return m_factory; }
    WebService::Proxy proxy() { return m_factory.proxy(); }
    // The requests of one operation that reached the service.
    std::vector<VorinService::RecordedCall> callsOf(const std::string &operation) const;

private:
    ServiceRunner m_runner;
    WebService::CommandFactory m_factory;
};
