// Time of the builder operations over growing numbers of walls of the stand-in host, each wall
// with 30 quantities, 3 layers and 4 reinforcement usages. The time per wall must stay flat as
// the number of walls grows (the fitted complexity is reported as O(N)).

#include <ComErrorHandler.h>
#include <LevelNameCache.h>
#include <MultiLayeredMaterialObjectPropertyViewBuilder.h>
#include <PluginFunctors.h>
#include <QuantityDescriptor.h>

#include <StandInHost.h>
#include <model/ObjectTypes.h>

#include <benchmark/benchmark.h>

#include <QUuid>

#include <memory>
#include <vector>

namespace {

using namespace PropertyBuilder;

// Every run reads the first state.range(0) walls of this fixed model, so no count that wallCounts
// passes may exceed this value, or walls[index] would read past the vector.
constexpr int maximumWalls = 10000;
constexpr int levelId = 1;
constexpr int quantitiesPerWall = 30;

// Rebuilds the same 128-bit id as a QUuid, field by field, so that ids from the descriptor table
// can key the host's QuantitySet.
QUuid toUuid(const GUID &id)
{
    return QUuid(id.Data1, id.Data2, id.Data3, id.Data4[0], id.Data4[1], id.Data4[2], id.Data4[3],
                 id.Data4[4], id.Data4[5], id.Data4[6], id.Data4[7]);
}

Host::QuantitySet wallQuantities()
{
    Host::QuantitySet quantities;
    const std::vector<QuantityDescriptor> &table = quantityDescriptors();
    // Takes the first 30 descriptor rows in table order and gives row r the value 1 + r, so row 0
    // gets 1.0 and row 29 gets 30.0. The table must hold at least quantitiesPerWall rows.
    for (int row = 0; row < quantitiesPerWall; ++row)
        quantities[toUuid(table[static_cast<std::size_t>(row)].quantity)] = 1.0 + row;
    return quantities;
}

// Reads rows 0, 8 and 15 of the descriptor table, with two values scaled by thickness. For the
// 0.38 layer this gives 0.38, 11.4 and 30.0.
Host::QuantitySet layerQuantities(double thickness)
{
    const std::vector<QuantityDescriptor> &table = quantityDescriptors();
    return {{toUuid(table[0].quantity), thickness},        // NominalThickness
            {toUuid(table[8].quantity), thickness * 30.0}, // Volume
            {toUuid(table[15].quantity), 30.0}};           // Area
}

// Pairs style styleId with two quantities: the fixed 25.0 and a second one keyed by the QUuid
// parsed from secondQuantity.
Host::ReinforcementUsage usage(int styleId, const char *secondQuantity, double value)
{
    return {styleId,
            {{QUuid("{F1F263AF-3A0F-490C-8946-7E1FCE328179}"), 25.0}, // reinforcement mass
             {QUuid(secondQuantity), value}}};
}

Host::ObjectData wall(int id)
{
    Host::ObjectData data;
    data.id = id;
    data.type = Host::ObjectTypes::wall;
    data.name = QStringLiteral("Wall %1").arg(id);
    // Marks repeat every 20 ids, so wall 1023 and wall 1003 both get W-3.
    data.mark = QStringLiteral("W-%1").arg(id % 20);
    data.levelId = levelId;
    data.layeredMaterialId = 1;
    data.quantities = wallQuantities();
    data.layers = {
        {1, layerQuantities(0.02)}, {2, layerQuantities(0.38)}, {3, layerQuantities(0.1)}};
    const char *unitCount = "{91ACC5E5-C678-4224-AA1D-F569A9E5ECBF}";
    const char *rebarLength = "{198FF2A0-1C0E-4808-8945-734F6F83DCE7}";
    // Both groups name styles 1 and 2, and wallModel defines those ids in each of its two style
    // maps.
    data.reinforcement =
        Host::Reinforcement{{usage(1, unitCount, 4), usage(2, unitCount, 8)},
                            {usage(1, rebarLength, 40.0), usage(2, rebarLength, 12.0)}};
    return data;
}

// The level goes in first and the walls after it, ids 1000 to 10999. WallHost counts on this order
// when it takes the walls at positions index + 1.
Host::ModelData wallModel()
{
    Host::ModelData model;
    model.projectName = QStringLiteral("Benchmark");
    Host::ObjectData level;
    level.id = levelId;
    level.type = Host::ObjectTypes::level;
    level.name = QStringLiteral("Level 1");
    level.elevation = 0.0;
    model.objects.push_back(level);
    for (int index = 0; index < maximumWalls; ++index)
        model.objects.push_back(wall(1000 + index));
    model.materials = {{1, {1, QStringLiteral("Plaster"), 1800.0}},
                       {2, {2, QStringLiteral("Brick"), 1800.0}},
                       {3, {3, QStringLiteral("Mineral wool"), 125.0}}};
    // Id 1 matches the layeredMaterialId that wall gives to every wall.
    model.layeredMaterials = {{1, {1, QStringLiteral("External wall")}}};
    model.reinforcementStyles = Host::ReinforcementStyles{
        {{1, {1, QStringLiteral("Cage")}}, {2, {2, QStringLiteral("Mesh")}}},
        {{1, {1, QStringLiteral("D12")}}, {2, {2, QStringLiteral("D8")}}}};
    return model;
}

// The host and its walls, made once for every benchmark of the run.
struct WallHost
{
    // Runs once, on the first call of wallHost(), so building the model and the host is paid
    // before any timed loop starts.
    WallHost()
    {
        translate = makeTranslateFunctor(nullptr);
        _set_com_error_handler(comErrorHandler);
        host = std::make_unique<Host::StandInHost>(wallModel());
        const Tolvo::IModelObjectCollectionPtr objects =
            host->application()->GetProject()->GetModel()->GetObjects();
        for (int index = 0; index < maximumWalls; ++index)
            walls.push_back(objects->GetByIndex(index + 1));
        objectLevelName(levelId); // the level walk is paid once per project, not per wall
    }

    std::unique_ptr<Host::StandInHost> host;
    std::vector<Tolvo::IModelObjectPtr> walls;
};

// A function-local static, built on first use and shared by all five benchmarks until the program
// ends.
const WallHost &wallHost()
{
    static const WallHost instance;
    return instance;
}

template<class Operation>
void runOverWalls(benchmark::State &state, Operation &&operation)
{
    const std::vector<Tolvo::IModelObjectPtr> &walls = wallHost().walls;
    // Walls 0 to count - 1 are walked in each iteration. Every operation of one run therefore sees
    // the same walls.
    const auto count = static_cast<std::size_t>(state.range(0));
    // Built once outside the timed loop. The lambdas take it as ObjectPropertyViewBuilder, so the
    // calls go through that type.
    const MultiLayeredMaterialObjectPropertyViewBuilder builder;
    for (auto _ : state) {
        for (std::size_t index = 0; index < count; ++index)
            benchmark::DoNotOptimize(operation(builder, walls[index]));
    }
    // Items are walls, so items per second is the rate per wall. With Arg(100) and 50 iterations,
    // this reports 5000 items.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
    // N is the wall count, against which the library fits the O(N) complexity that wallCounts
    // requests.
    state.SetComplexityN(state.range(0));
}

void objectParameters(benchmark::State &state)
{
    runOverWalls(
        state, [](const ObjectPropertyViewBuilder &builder, const Tolvo::IModelObjectPtr &object) {
            return builder.objectParameters(object);
        });
}

void calculatedCharacteristics(benchmark::State &state)
{
    runOverWalls(
        state, [](const ObjectPropertyViewBuilder &builder, const Tolvo::IModelObjectPtr &object) {
            return builder.calculatedCharacteristics(object);
        });
}

void reinforcementProperties(benchmark::State &state)
{
    runOverWalls(
        state, [](const ObjectPropertyViewBuilder &builder, const Tolvo::IModelObjectPtr &object) {
            return builder.reinforcementProperties(object);
        });
}

void levelProperties(benchmark::State &state)
{
    runOverWalls(
        state, [](const ObjectPropertyViewBuilder &builder, const Tolvo::IModelObjectPtr &object) {
            return builder.levelProperties(object);
        });
}

void materialProperties(benchmark::State &state)
{
    runOverWalls(
        state, [](const ObjectPropertyViewBuilder &builder, const Tolvo::IModelObjectPtr &object) {
            return builder.materialProperties(object);
        });
}

void wallCounts(benchmark::internal::Benchmark *benchmark)
{
    // All four counts stay at or below maximumWalls. Spreading them over four orders of magnitude
    // gives the complexity fit its range.
    benchmark->Arg(1)->Arg(100)->Arg(1000)->Arg(maximumWalls)->Complexity(benchmark::oN);
}

} // namespace

BENCHMARK(objectParameters)->Apply(wallCounts);
BENCHMARK(calculatedCharacteristics)->Apply(wallCounts);
BENCHMARK(reinforcementProperties)->Apply(wallCounts);
BENCHMARK(levelProperties)->Apply(wallCounts);
BENCHMARK(materialProperties)->Apply(wallCounts);

BENCHMARK_MAIN();
