/*
 * Defines the estimate test data and builds the fixture around it. The runner starts the local
 * service with that data, and the command factory is pointed at the runner's address and
 * credentials for the first project.
 */
#include "EstimateServiceFixture.h"

namespace EstimateData {

const char projectId[] = "project-1";
const char projectWithoutDocumentsId[] = "project-2";
const char documentId[] = "document-1";
const char lowerCaseType[] =
    "{ 0x4b41ccf8, 0xc969, 0x4c55, { 0xa1, 0xf2, 0xcc, 0xed, 0x9c, 0x16, 0x4f, 0x07 } }";
const char upperCaseType[] =
    "{ 0x4B41CCF8, 0xC969, 0x4C55, { 0xA1, 0xF2, 0xCC, 0xED, 0x9C, 0x16, 0x4F, 0x07 } }";
const char firstRowType[] =
    "{ 0x97675473, 0xCA62, 0x4EA4, { 0xBC, 0x6E, 0xBB, 0x2C, 0xA5, 0x7B, 0x7E, 0x67 } }";

VorinService::ServiceData serviceData()
{
    VorinService::ServiceData data;
    data.credentials = {"estimator", "secret"};
    data.constructionProjects = {{projectId, "Жилой дом"}, {projectWithoutDocumentsId, "Школа"}};
    // The two S1 entries share a code, and the first lists the same type key in both letter cases,
    // so the catalogue has to cope with duplicates in each.
    data.catalog = {
        {"G1", "Земляные работы", "01", "", "root", "НР", "", {}},
        {"S1",
         "first",
         "01-01-001",
         "1000 м3",
         "G1",
         "НР",
         "Volume",
         {lowerCaseType, upperCaseType}},
        {"S1", "second", "01-01-002", "м2", "G2", "НР", "Area", {}},
        {"S2", "Засыпка траншей", "01-02-001", "м3", "G1", "НР", "Volume", {firstRowType}},
    };
    VorinService::EstimateDocument document;
    document.id = documentId;
    document.name = "Локальная смета № 1";
    document.number = "1";
    document.code = "ЛС-01";
    document.constructionProject = projectId;
    // Object 5 has two S1 records that differ only in their attribute. Object 17's single S2:Area
    // is where the add/remove test starts.
    document.records = {{5, "S1", "Volume"},
                        {5, "S1", "Area"},
                        {17, "S2", "Area"},
                        {42, "S1", "NetVolume"},
                        {99, "S2", "Length"}};
    data.documents = {document};
    return data;
}

} // namespace EstimateData

EstimateServiceFixture::EstimateServiceFixture()
    : EstimateServiceFixture(EstimateData::serviceData())
{}

// m_factory's initialiser reads m_runner's url and credentials, so m_runner must stay declared
// before m_factory in the class.
EstimateServiceFixture::EstimateServiceFixture(VorinService::ServiceData data)
    : m_runner(std::move(data))
    , m_factory(WebService::ConnectionInfo{m_runner.url(), m_runner.user(), m_runner.password()},
                std::string(EstimateData::projectId))
{}

std::vector<VorinService::RecordedCall>
EstimateServiceFixture::callsOf(const std::string &operation) const
{
    // The calls come back in the recorder's order, which the record-operation test relies on when
    // it indexes the first and second SetDataList.
    return service().recorder().callsOf(operation);
}
