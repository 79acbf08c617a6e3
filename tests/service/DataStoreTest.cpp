/*
 * Exercises DataStore over the small ServiceData that smallData builds: two construction projects,
 * a catalogue with one group and two standards, and one estimate document with records for objects
 * 5, 17 and 42. Each test builds a fresh store, so changes made by changePosition or
 * createEstimate never carry over into another test. recordQuery and positionChange build
 * DocumentRequests in the shapes the store reads, and every refusal is checked as a thrown
 * RejectedRequest. paramIds reduces rows to their paramIds so that a whole list of rows can be
 * compared in one assertion.
 */
#include "DataStore.h"
#include "RejectedRequest.h"

#include <gtest/gtest.h>

using namespace VorinService;

namespace {

// Parent id that the catalogue's top group reports as its stGroup.
const char kRoot[] = "00000000-0000-0000-0000-000000000000";
const char kProject[] = "project-1";
const char kOtherProject[] = "project-2";
const char kDocument[] = "document-1";

ServiceData smallData()
{
    ServiceData data;
    data.credentials = {"Администратор", "vorin"};
    data.constructionProjects = {{kProject, "Жилой дом"}, {kOtherProject, "Школа"}};
    // Entries hold id, name, key, metric, parent group, book, type link and recommended types.
    // Only std-1 has recommended types, two of them.
    data.catalog = {
        {"group-06", "Бетонные работы", "06", "", kRoot, "НР", "", {}},
        {"std-1",
         "Устройство бетонной подготовки",
         "06-01-001-01",
         "100 м3",
         "group-06",
         "НР",
         "Volume",
         {"slab-type", "wall-type"}},
        {"std-2", "Устройство стен", "06-01-031-01", "100 м3", "group-06", "НР", "NetVolume", {}},
    };
    EstimateDocument document;
    document.id = kDocument;
    document.name = "Локальная смета № 1";
    document.number = "1";
    document.code = "ЛС-01";
    document.constructionProject = kProject;
    // Each record holds an object id, a standard and a calculation parameter. Objects 5 and 42
    // both use std-1, and the duplicate-assignment test relies on object 5 already holding it.
    document.records = {{5, "std-1", "Volume"}, {17, "std-2", "NetVolume"}, {42, "std-1", "Area"}};
    data.documents = {document};
    data.referenceTables["UOM"] = {{"113", "м3"}};
    return data;
}

DocumentRequest recordQuery(const std::string &objectIds)
{
    // A single obid item carries the project and a %-separated list of object ids. An empty list
    // selects every record of the document.
    return {kProject, kDocument, {}, {{"obid", kProject, objectIds}}};
}

DocumentRequest positionChange(const std::string &action, const std::string &key, int objectId,
                               const std::string &calcParam = "Volume")
{
    const std::string id = std::to_string(objectId);
    // The standard is looked up by its key (Shifr) and its book, and the object id is repeated in
    // each item's third field.
    return {kProject,
            kDocument,
            action,
            {{"Shifr", key, id}, {"Book", "НР", id}, {"CalcParam", calcParam, id}}};
}

std::vector<std::string> paramIds(const std::vector<StandardRow> &rows)
{
    std::vector<std::string> ids;
    for (const StandardRow &row : rows)
        ids.push_back(row.paramId.value_or("<nil>"));
    return ids;
}

} // namespace

TEST(DataStoreTest, listsConstructionProjectsByNameAndCode)
{
    const DataStore store(smallData());
    // The build list names the construction projects; its rows carry a code and a name but no
    // paramId.
    const auto rows = store.dataList("build");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].code, std::optional<std::string>(kProject));
    EXPECT_EQ(rows[0].name, std::optional<std::string>("Жилой дом"));
    EXPECT_FALSE(rows[0].paramId);
}

TEST(DataStoreTest, listsTheCatalogueWithGroupsAndTheirParents)
{
    const DataStore store(smallData());
    const auto rows = store.dataList("standart");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].stGroup, std::optional<std::string>(kRoot));
    EXPECT_FALSE(rows[0].keyParent);
    EXPECT_EQ(rows[1].code, std::optional<std::string>("std-1"));
    EXPECT_EQ(rows[1].key, std::optional<std::string>("06-01-001-01"));
    EXPECT_EQ(rows[1].metric, std::optional<std::string>("100 м3"));
    EXPECT_EQ(rows[1].book, std::optional<std::string>("НР"));
    EXPECT_EQ(rows[1].typeLink, std::optional<std::string>("Volume"));
    EXPECT_EQ(rows[1].stGroup, std::optional<std::string>("group-06"));
    EXPECT_EQ(rows[1].keyParent, std::optional<std::string>("06"));
}

TEST(DataStoreTest, listsOneRowPerRecommendedTypeOfAStandard)
{
    const DataStore store(smallData());
    // One row per recommended type: std-1 gives two rows, and std-2, which has none, gives none.
    const auto rows = store.dataList("all_types");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].code, std::optional<std::string>("std-1"));
    EXPECT_EQ(paramIds(rows), (std::vector<std::string>{"slab-type", "wall-type"}));
}

TEST(DataStoreTest, refusesAnUnknownList)
{
    const DataStore store(smallData());
    // obid is an item name used in record queries, not a list name, so dataList refuses it.
    EXPECT_THROW(store.dataList("obid"), RejectedRequest);
}

TEST(DataStoreTest, readsTheRecordsOfTheRequestedObjects)
{
    const DataStore store(smallData());
    EXPECT_EQ(paramIds(store.records(recordQuery(""))),
              (std::vector<std::string>{"5", "17", "42"}));
    // The answer follows the document's record order, not the query's: "42%5" yields 5 and then
    // 42.
    EXPECT_EQ(paramIds(store.records(recordQuery("42%5"))), (std::vector<std::string>{"5", "42"}));
    EXPECT_EQ(paramIds(store.records(recordQuery("17"))), (std::vector<std::string>{"17"}));
    // An object id with no records gives an empty answer, not a refusal.
    EXPECT_TRUE(store.records(recordQuery("99")).empty());

    const StandardRow row = store.records(recordQuery("17")).front();
    EXPECT_EQ(row.code, std::optional<std::string>("std-2"));
    EXPECT_EQ(row.typeLink, std::optional<std::string>("NetVolume"));
}

TEST(DataStoreTest, refusesMalformedRecordQueries)
{
    const DataStore store(smallData());
    DocumentRequest withoutObjects = recordQuery("");
    withoutObjects.items.clear();
    DocumentRequest otherProject = recordQuery("");
    otherProject.constructionProject = kOtherProject;
    DocumentRequest unknownDocument = recordQuery("");
    unknownDocument.documentId = "missing";

    // Each of these is refused: a doubled separator, a non-numeric id, a leading separator, a
    // negative id, an empty item list, a project that does not own the document, and an unknown
    // document. The streamed item count helps tell the failing case.
    for (const DocumentRequest &request :
         {recordQuery("5%%17"), recordQuery("5%x"), recordQuery("%5"), recordQuery("-3"),
          withoutObjects, otherProject, unknownDocument})
        EXPECT_THROW(store.records(request), RejectedRequest) << request.items.size();
}

TEST(DataStoreTest, addsAndRemovesPositionsByKeyAndBook)
{
    DataStore store(smallData());
    // Key 06-01-031-01 with its book resolves to std-2, while the calculation parameter comes from
    // the request rather than the catalogue.
    EXPECT_EQ(store.changePosition(positionChange("SetPosition", "06-01-031-01", 7, "NetSideArea")),
              "OK");
    const auto added = store.records(recordQuery("7"));
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].code, std::optional<std::string>("std-2"));
    EXPECT_EQ(added[0].typeLink, std::optional<std::string>("NetSideArea"));

    // Deleting by key 06-01-001-01 removes object 5's std-1 record; the answer itself is not
    // checked here.
    store.changePosition(positionChange("DelPosition", "06-01-001-01", 5));
    EXPECT_TRUE(store.records(recordQuery("5")).empty());
}

TEST(DataStoreTest, keepsTheFirstRecordWhenAStandardIsAssignedTwice)
{
    DataStore store(smallData());
    // Object 5 already holds std-1 with Volume. The second assignment, with Area, leaves that
    // record as it was and adds none.
    store.changePosition(positionChange("SetPosition", "06-01-001-01", 5, "Area"));
    const auto records = store.records(recordQuery("5"));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].typeLink, std::optional<std::string>("Volume"));
}

TEST(DataStoreTest, refusesPositionChangesItCannotApply)
{
    DataStore store(smallData());
    DocumentRequest unknownBook = positionChange("SetPosition", "06-01-001-01", 5);
    unknownBook.items[1].value = "ФЕР";
    DocumentRequest noCalcParam = positionChange("SetPosition", "06-01-001-01", 5);
    noCalcParam.items.pop_back();
    DocumentRequest nilDocument = positionChange("SetPosition", "06-01-001-01", 5);
    nilDocument.documentId.clear();

    // Each of these is refused: an unknown action, an unknown key, a book not in the catalogue, a
    // missing CalcParam item, an empty document id, object id 0, and deleting std-2 from object 5,
    // which holds none. The final count of three records shows that no refused change altered the
    // document.
    for (const DocumentRequest &request :
         {positionChange("MovePosition", "06-01-001-01", 5),
          positionChange("SetPosition", "99-99-999-99", 5), unknownBook, noCalcParam, nilDocument,
          positionChange("SetPosition", "06-01-001-01", 0),
          positionChange("DelPosition", "06-01-031-01", 5)})
        EXPECT_THROW(store.changePosition(request), RejectedRequest) << request.action;
    EXPECT_EQ(store.records(recordQuery("")).size(), 3u);
}

TEST(DataStoreTest, keepsTheEstimateRowsInTheNamedDocument)
{
    DataStore store(smallData());
    const DocumentRequest request{
        kProject, kDocument, {}, {{"Type", "Стена", "5"}, {"Volume", "12.5", "5"}}};
    // The items are stored, in request order, as the named document's estimateItems, and the same
    // document comes back.
    const EstimateDocument document = store.createEstimate(request);
    EXPECT_EQ(document.id, kDocument);
    EXPECT_EQ(document.code, "ЛС-01");
    ASSERT_EQ(store.snapshot().documents[0].estimateItems.size(), 2u);
    EXPECT_EQ(store.snapshot().documents[0].estimateItems[1].value, "12.5");
}

TEST(DataStoreTest, createsANewDocumentWhenNoneIsNamed)
{
    DataStore store(smallData());
    const EstimateDocument created = store.createEstimate({kProject, "", {}, {}});
    EXPECT_FALSE(created.id.empty());
    // The project's one existing document is numbered "1", and the new one gets "2".
    EXPECT_EQ(created.number, "2");
    const auto documents = store.documents(kProject);
    ASSERT_EQ(documents.size(), 2u);
    EXPECT_EQ(documents[1].id, created.id);
}

TEST(DataStoreTest, refusesEstimatesForUnknownProjectsOrDocuments)
{
    DataStore store(smallData());
    EXPECT_THROW(store.createEstimate({"missing", "", {}, {}}), RejectedRequest);
    // kOtherProject exists but does not own kDocument.
    EXPECT_THROW(store.createEstimate({kOtherProject, kDocument, {}, {}}), RejectedRequest);
    EXPECT_THROW(store.documents("missing"), RejectedRequest);
    // A known project with no documents gives an empty list, whereas an unknown project is
    // refused.
    EXPECT_TRUE(store.documents(kOtherProject).empty());
}

TEST(DataStoreTest, tiesTheHostProjectToTheChosenConstructionProject)
{
    DataStore store(smallData());
    // The call returns the bound project. Binding the same host id again replaces the earlier
    // binding, and a refused binding leaves the previous one in place.
    EXPECT_EQ(store.setBuildingObject({"{host-uuid}", kProject, ""}), kProject);
    store.setBuildingObject({"{host-uuid}", kOtherProject, ""});
    EXPECT_EQ(store.boundConstructionProject("{host-uuid}"),
              std::optional<std::string>(kOtherProject));
    EXPECT_THROW(store.setBuildingObject({"{host-uuid}", "missing", ""}), RejectedRequest);
    EXPECT_EQ(store.boundConstructionProject("{host-uuid}"),
              std::optional<std::string>(kOtherProject));
    EXPECT_FALSE(store.boundConstructionProject("{other}"));
}

TEST(DataStoreTest, answersAnEmptyListForAnUnknownReferenceTable)
{
    const DataStore store(smallData());
    EXPECT_EQ(store.referenceTable("UOM").size(), 1u);
    // An unknown reference table gives an empty list rather than a refusal.
    EXPECT_TRUE(store.referenceTable("GR").empty());
}
