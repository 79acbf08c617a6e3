#include "ModelExplorerWidgetFixture.h"

#include <model/ObjectTypes.h>
#include <model/QuantityKinds.h>

namespace ModelExplorerWidgetTestData {
namespace {

const char rootId[] = "00000000-0000-0000-0000-000000000000";

// Each name is dereferenced through quantityIdByName, so it must be a quantity name that the host
// knows.
Host::QuantitySet quantities(std::initializer_list<std::pair<const char *, double>> values)
{
    Host::QuantitySet set;
    for (const auto &[name, value] : values)
        set[*Host::quantityIdByName(QString::fromLatin1(name))] = value;
    return set;
}

} // namespace

VorinService::ServiceData serviceData()
{
    VorinService::ServiceData data;
    data.credentials = {"estimator", "secret"};
    data.constructionProjects = {{"project-1", "Жилой дом"}, {"project-2", "Школа"}};
    data.catalog = {
        {"G1", "Бетонные работы", "06", "", rootId, "НР", "", {}},
        {"S1", "Бетонирование", "06-01-001", "м3", "G1", "НР", "Volume", {}},
        {"S2", "Опалубка", "06-01-002", "м2", "G1", "НР", "Area", {}},
        {"G2", "Отделочные работы", "15", "", rootId, "НР", "", {}},
        {"S3", "Штукатурка", "15-02-001", "м2", "G2", "НР", "Area", {}},
        {"S4", "Разработка грунта", "01-01-001", "м3", rootId, "НР", "Volume", {}},
    };
    VorinService::EstimateDocument first;
    first.id = "document-1";
    first.name = "Локальная смета № 1";
    first.number = "1";
    first.code = "ЛС-01";
    first.constructionProject = "project-1";
    // Object 43 is in the host model, but its standard S9 is not in the catalogue.
    first.records = {{5, "S1", "Volume"}, {17, "S2", "Area"}, {43, "S9", "Volume"}};
    // The copy keeps the first document's number and construction project; only its id, name and
    // code change, and it holds no records.
    VorinService::EstimateDocument second = first;
    second.id = "document-2";
    second.name = "Локальная смета № 2";
    second.code = "ЛС-02";
    second.records = {};
    data.documents = {first, second};
    return data;
}

Host::ModelData hostModel()
{
    Host::ModelData model;
    model.projectName = QStringLiteral("Проект");
    Host::ObjectData wall;
    wall.id = 5;
    wall.type = Host::ObjectTypes::wall;
    wall.name = QStringLiteral("Стена");
    wall.quantities = quantities({{"Volume", 2.5}, {"NetVolume", 2.25}});
    Host::ObjectData slab;
    slab.id = 17;
    slab.type = Host::ObjectTypes::slab;
    slab.name = QStringLiteral("Плита");
    slab.quantities = quantities({{"Area", 30}, {"NetVolume", 6}});
    // The copies keep the wall's type and its quantities (Volume 2.5, NetVolume 2.25); only the id
    // and name differ.
    Host::ObjectData secondWall = wall;
    secondWall.id = 42;
    secondWall.name = QStringLiteral("Стена 2");
    Host::ObjectData thirdWall = wall;
    thirdWall.id = 43;
    thirdWall.name = QStringLiteral("Стена 3");
    Host::ObjectData level;
    level.id = 1;
    level.type = Host::ObjectTypes::level;
    level.name = QStringLiteral("Этаж 1");
    model.objects = {level, wall, slab, secondWall, thirdWall};
    return model;
}

} // namespace ModelExplorerWidgetTestData
