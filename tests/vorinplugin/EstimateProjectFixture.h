#pragma once

#include "CapturedLog.h"
#include "CommandFactory.h"
#include "LoadAssignedStandardsPolicy.h"
#include "PluginSettings.h"
#include "ServiceRunner.h"
#include "StandInService.h"

#include <StandInHost.h>

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

class VorinDocument;

// The estimate project against the stand-in host and the stand-in service: a model with a level
// (id 1) and the objects 5, 17 and 42; on the service one document whose records name the
// objects 5, 17, 42 and 99 (which the model lacks), and a catalogue with the standards S1, S2
// and S3. Errors shown to the user are collected in `shownErrors`.
class EstimateProjectFixture : public ::testing::Test
{
protected:
    static const char projectId[];
    static const char projectWithoutDocumentsId[];
    static const char documentId[];
    static const char documentName[];

    EstimateProjectFixture();
    ~EstimateProjectFixture() override;

    static void SetUpTestSuite();
    static void TearDownTestSuite();

    // Replaces the host with one whose model hides the given objects in the active view.
    void hideInActiveView(const std::set<Host::ObjectId> &hidden);

    VorinService::StandInService &service() const { return m_runner.service(); }
    Host::StandInHost &host() const { return *m_host; }
    PluginSettings &settings();
    WebService::CommandFactory &factory() { return m_factory; }
    // Loads the catalogue into the factory, as the main window does before assignments.
    void loadCatalogue();
    std::vector<VorinService::RecordedCall> callsOf(const std::string &operation) const;
    // The objects of the service's record request, as the request names them.
    std::vector<std::string> requestedRecordObjects() const;
    // The positions of the document on the service, as "object:standard:attribute".
    std::vector<std::string> servicePositions() const;

    // The test document made with the policy, once its record load (if any) has answered.
    std::unique_ptr<VorinDocument> loadedDocument(LoadAssignedStandardsPolicy policy);
    // Waits until every factory call made so far has answered.
    void finishServiceCalls();
    static bool waitUntil(const std::function<bool()> &done);

    CapturedLog log;
    QStringList shownErrors;

private:
    static Host::ModelData model(const std::set<Host::ObjectId> &hidden);

    ServiceRunner m_runner;
    std::unique_ptr<Host::StandInHost> m_host;
    std::unique_ptr<PluginSettings> m_settings;
    WebService::CommandFactory m_factory;
};
