#include "EstimateModelFixture.h"

#include "ComErrorHandler.h"

#include <LevelNameCache.h>
#include <model/ObjectTypes.h>
#include <model/QuantityKinds.h>

#include <comdef.h>

#include <initializer_list>
#include <utility>

namespace {

// Maps quantity names to the host's quantity ids. Dereferencing the lookup requires every name
// given here to be a known quantity kind.
Host::QuantitySet quantities(std::initializer_list<std::pair<const char *, double>> values)
{
    Host::QuantitySet set;
    for (const auto &[name, value] : values)
        set[*Host::quantityIdByName(QString::fromLatin1(name))] = value;
    return set;
}

Host::ObjectData object(Host::ObjectId id, const QUuid &type, const QString &name)
{
    Host::ObjectData data;
    data.id = id;
    data.type = type;
    data.name = name;
    // The identifier is the id in braces, e.g. object 5 gets {object-5}, which the tests expect as
    // field 7.
    data.identifier = QStringLiteral("{object-%1}").arg(id);
    return data;
}

Host::ModelData estimateModel()
{
    Host::ModelData model;
    model.projectName = QStringLiteral("Проект");

    model.objects.push_back(object(1, Host::ObjectTypes::level, QStringLiteral("Этаж 1")));
    model.objects.back().elevation = 0.0;

    Host::ObjectData wall = object(5, Host::ObjectTypes::wall, QStringLiteral("Стена наружная"));
    wall.levelId = 1;
    wall.mark = QStringLiteral("С-1");
    wall.quantities =
        quantities({{"Volume", 2.5}, {"NetVolume", 2.25}, {"NominalThickness", 0.3}, {"Area", 0}});
    model.objects.push_back(wall);

    Host::ObjectData slab = object(17, Host::ObjectTypes::slab, QStringLiteral("Плита"));
    // A NominalThickness of 0 is what leaves the thickness field out of the slab's row.
    slab.quantities = quantities({{"Area", 30}, {"NetVolume", 6}, {"NominalThickness", 0}});
    model.objects.push_back(slab);

    Host::ObjectData column = object(42, Host::ObjectTypes::column, QStringLiteral("Колонна"));
    column.levelId = 1;
    // An explicitly empty mark, which the tests expect to be left out just like a missing one.
    column.mark = QString();
    column.quantities = quantities({{"Volume", 0.36}});
    model.objects.push_back(column);

    Host::ObjectData room = object(60, Host::ObjectTypes::room, QStringLiteral("Помещение"));
    room.levelId = 1;
    room.room = Host::Room{QStringLiteral("101"), QStringLiteral("Кухня")};
    room.quantities = quantities({{"NetFloorArea", 18.5}});
    model.objects.push_back(room);

    Host::ObjectData stair = object(77, Host::ObjectTypes::stair, QStringLiteral("Лестница"));
    stair.levelId = 1;
    stair.mark = QStringLiteral("ЛМ-1");
    stair.quantities = quantities({{"NumberOfRiser", 12}});
    model.objects.push_back(stair);

    // A type that is not one of the Host::ObjectTypes used here; the tests expect no property
    // builder for object 90.
    Host::ObjectData unknown =
        object(90, QUuid(QStringLiteral("{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}")),
               QStringLiteral("Неизвестный"));
    unknown.quantities = quantities({{"Volume", 1}});
    model.objects.push_back(unknown);
    return model;
}

} // namespace

EstimateModelFixture::EstimateModelFixture()
    : m_host(std::make_unique<Host::StandInHost>(estimateModel()))
{
    // Level names are cached for the process; another test may have had another model.
    PropertyBuilder::clearLevelNameCache();
}

EstimateModelFixture::~EstimateModelFixture() = default;

// Installed once before the suite's tests and removed afterwards, so later suites do not inherit
// it.
void EstimateModelFixture::SetUpTestSuite()
{
    _set_com_error_handler(comErrorHandler);
}

void EstimateModelFixture::TearDownTestSuite()
{
    _set_com_error_handler(nullptr);
}
