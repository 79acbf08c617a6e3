// The model upload's stages over 1,000, 10,000 and 50,000 columns of the stand-in host, each a box
// of 12 triangles: time per object and peak heap of each stage, next to the floors they are held
// against in the same run:
// - the OBJ text against a floor that formats the same vertices and faces with std::to_chars into
//   one string (target: within 3 times);
// - the model file request against the property builders reading the same objects' rows
//   (target: within 1.5 times);
// - the peak heap of the whole geometry preparation against the OBJ text it produces (target:
//   under 3 times).
// Every stage's time per object must stay flat as the model grows.

#include "HeapCounter.h"

#include <ExporterObj.h>
#include <GridData.h>
#include <ObjectPropertyViewBuilderFactory.h>
#include <SetModelFileRequestBuilder.h>
#include <SetModelObjRequestBuilder.h>

#include <ComErrorHandler.h>
#include <PluginFunctors.h>
#include <StandInHost.h>
#include <model/GeometryReader.h>
#include <model/ObjectTypes.h>

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int levelId = 1;
constexpr double mebibyte = 1024.0 * 1024.0;

Host::ModelData columnModel(int count, const QString &projectFilePath)
{
    const Host::GridColor palette[] = {{65535, 0, 0, 65535},
                                       {0, 65535, 0, 65535},
                                       {0, 0, 65535, 65535},
                                       {65535, 65535, 0, 65535},
                                       {32768, 32768, 32768, 65535}};
    Host::ModelData model;
    model.projectName = QStringLiteral("Benchmark");
    model.projectFilePath = projectFilePath;
    model.materials = {{1, {1, QStringLiteral("Concrete B25"), 2400.0}}};
    Host::ObjectData level;
    level.id = levelId;
    level.type = Host::ObjectTypes::level;
    level.name = QStringLiteral("Level 1");
    model.objects.push_back(level);
    for (int index = 0; index < count; ++index) {
        Host::ObjectData column;
        column.id = 1000 + index;
        column.type = Host::ObjectTypes::column;
        column.name = QStringLiteral("Column %1").arg(index);
        column.identifier = QStringLiteral("{column-%1}").arg(index);
        column.mark = QStringLiteral("C-%1").arg(index % 40);
        column.levelId = levelId;
        column.materialId = 1;
        const std::array<float, 3> origin{float(index % 200) * 6000.0f,
                                          float(index / 200 % 250) * 6000.0f,
                                          float(index / 50000) * 3300.0f};
        column.meshes.push_back(
            Host::Mesh{{Host::boxGrid(origin, {400.0f, 400.0f, 3000.0f}, palette[index % 5])}});
        model.objects.push_back(std::move(column));
    }
    return model;
}

// An empty project file: the model file request reads and sends one.
QString emptyProjectFile(const QTemporaryDir &directory)
{
    const QString path = directory.filePath(QStringLiteral("Benchmark.tpr"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("The benchmark's project file %s cannot be written", qPrintable(path));
    return path;
}

// The stand-in host over a model of `count` columns; one host at a time, kept while benchmarks
// of the same size follow each other.
struct ColumnHost
{
    explicit ColumnHost(int count)
        : count(count)
        , model(columnModel(count, emptyProjectFile(projectDirectory)))
    {
        translate = makeTranslateFunctor(nullptr);
        _set_com_error_handler(comErrorHandler);
        host = std::make_unique<Host::StandInHost>(model);
        project = host->application()->GetProject();
    }

    int count;
    QTemporaryDir projectDirectory;
    Host::ModelData model;
    std::unique_ptr<Host::StandInHost> host;
    Tolvo::IProjectPtr project;
};

ColumnHost &columnHost(int count)
{
    static std::unique_ptr<ColumnHost> current;
    if (!current || current->count != count) {
        current.reset();
        current = std::make_unique<ColumnHost>(count);
    }
    return *current;
}

WebService::ModelInfo modelInfo(const ColumnHost &host)
{
    return WebService::ModelInfo{"model-1", "project-1", host.project};
}

void reportPerObject(benchmark::State &state, int count)
{
    state.counters["per_object"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetComplexityN(count);
}

// Runs `operation` once more outside the timing and reports its peak heap above what was held
// before it.
template<typename Operation>
void reportPeakHeap(benchmark::State &state, Operation &&operation)
{
    HeapCounter::start();
    operation();
    state.counters["peak_heap_MiB"] = double(HeapCounter::stopAndPeak()) / mebibyte;
    state.counters["allocations_per_object"] =
        double(HeapCounter::allocations()) / double(state.range(0));
}

// The host reads that the collection cannot do without: every grid item's grid and material and
// every exported object's grids, read once each and kept nowhere. Its heap is the host's own
// (the geometry exporter holds a copy of the model's geometry).
void hostGeometryReads(benchmark::State &state)
{
    ColumnHost &host = columnHost(int(state.range(0)));
    const auto readAll = [&] {
        const Tolvo::IGeometryExporterPtr geometry = host.project->GetGeometryExporter();
        const Tolvo::IGridItemCollectionPtr items = geometry->GetGridItems();
        for (LONG index = 0; index < items->GetCount(); ++index) {
            const Tolvo::IGridItemPtr item = items->Get(index);
            benchmark::DoNotOptimize(GridData::read(item->GetGrid()));
            benchmark::DoNotOptimize(item->GetMaterial()->GetColor());
        }
        const Tolvo::IExportedObjectCollectionPtr objects = geometry->GetObjects();
        for (LONG index = 0; index < objects->GetCount(); ++index) {
            const Tolvo::IExportedObjectPtr object = objects->Get(index);
            benchmark::DoNotOptimize(object->GetId());
            benchmark::DoNotOptimize(object->GetName());
            for (LONG meshIndex = 0; meshIndex < object->GetMeshCount(); ++meshIndex) {
                const Tolvo::IMeshPtr mesh = object->GetMesh(meshIndex);
                for (LONG gridIndex = 0; gridIndex < mesh->GetGridCount(); ++gridIndex)
                    benchmark::DoNotOptimize(GridData::read(mesh->GetGrid(gridIndex)));
            }
        }
    };
    for (auto _ : state)
        readAll();
    reportPerObject(state, host.count);
    reportPeakHeap(state, readAll);
}

// Reading the host's geometry into the writer's tables.
void objCollection(benchmark::State &state)
{
    ColumnHost &host = columnHost(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(createExporter(host.project));
    reportPerObject(state, host.count);
    reportPeakHeap(state, [&] { benchmark::DoNotOptimize(createExporter(host.project)); });
}

std::size_t writeObjText(const IExporter &exporter)
{
    std::size_t bytes = exporter.exportGeometry().size() + exporter.exportMaterials().size();
    for (const auto &mesh : exporter.exportObjectMeshes())
        bytes += mesh.second.size();
    return bytes;
}

// Writing the three OBJ texts from the collected tables.
void objText(benchmark::State &state)
{
    ColumnHost &host = columnHost(int(state.range(0)));
    const std::unique_ptr<IExporter> exporter = createExporter(host.project);
    std::size_t bytes = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(bytes = writeObjText(*exporter));
    reportPerObject(state, host.count);
    state.counters["text_MiB"] = double(bytes) / mebibyte;
    reportPeakHeap(state, [&] { benchmark::DoNotOptimize(writeObjText(*exporter)); });
}

// The same distinct vertices and the same faces, numbered, ready for the floor to format.
struct FloorData
{
    std::vector<std::array<float, 3>> positions;
    std::vector<std::array<float, 2>> textureCoordinates;
    std::vector<std::array<float, 3>> normals;
    std::vector<std::uint32_t> corners; // per corner: position, texture and normal numbers
};

template<std::size_t Count>
std::uint32_t numberOf(std::map<std::array<std::uint32_t, Count>, std::uint32_t> &numbers,
                       std::vector<std::array<float, Count>> &values,
                       const std::array<float, Count> &value)
{
    std::array<std::uint32_t, Count> bits{};
    std::memcpy(bits.data(), value.data(), sizeof bits);
    const auto found = numbers.emplace(bits, std::uint32_t(values.size() + 1));
    if (found.second)
        values.push_back(value);
    return found.first->second;
}

FloorData floorData(const Host::ModelData &model)
{
    FloorData data;
    std::map<std::array<std::uint32_t, 3>, std::uint32_t> positions;
    std::map<std::array<std::uint32_t, 2>, std::uint32_t> textureCoordinates;
    std::map<std::array<std::uint32_t, 3>, std::uint32_t> normals;
    for (const Host::ObjectData &object : model.objects) {
        for (const Host::Mesh &mesh : object.meshes) {
            for (const Host::Grid &grid : mesh.grids) {
                for (const auto &triangle : grid.triangles) {
                    for (const std::int32_t corner : triangle) {
                        const auto vertex = std::size_t(corner);
                        data.corners.push_back(
                            numberOf(positions, data.positions, grid.vertices[vertex]));
                        data.corners.push_back(numberOf(textureCoordinates, data.textureCoordinates,
                                                        grid.textureCoordinates[vertex]));
                        data.corners.push_back(
                            numberOf(normals, data.normals, grid.normals[vertex]));
                    }
                }
            }
        }
    }
    return data;
}

void appendReal(std::string &text, double value)
{
    char digits[32];
    text.append(
        digits,
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 15).ptr);
}

void appendNumber(std::string &text, std::uint32_t value)
{
    char digits[16];
    text.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

std::string floorText(const FloorData &data)
{
    std::string text;
    for (const auto &position : data.positions) {
        text += "v ";
        for (const float component : position) {
            appendReal(text, component / 1000.0f);
            text += ' ';
        }
        text.back() = '\n';
    }
    for (const auto &coordinate : data.textureCoordinates) {
        text += "vt ";
        appendReal(text, coordinate[0] / 1000.0f);
        text += ' ';
        appendReal(text, coordinate[1] / 1000.0f);
        text += " 0\n";
    }
    for (const auto &normal : data.normals) {
        text += "vn ";
        for (const float component : normal) {
            appendReal(text, component);
            text += ' ';
        }
        text.back() = '\n';
    }
    for (std::size_t corner = 0; corner < data.corners.size(); corner += 9) {
        text += 'f';
        for (std::size_t index = corner; index < corner + 9; index += 3) {
            text += ' ';
            appendNumber(text, data.corners[index]);
            text += '/';
            appendNumber(text, data.corners[index + 1]);
            text += '/';
            appendNumber(text, data.corners[index + 2]);
        }
        text += '\n';
    }
    return text;
}

// The floor of the OBJ text: the same vertices and faces formatted into one string.
void objTextFloor(benchmark::State &state)
{
    ColumnHost &host = columnHost(int(state.range(0)));
    const FloorData data = floorData(host.model);
    std::size_t bytes = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(bytes = floorText(data).size());
    reportPerObject(state, host.count);
    state.counters["text_MiB"] = double(bytes) / mebibyte;
}

// The whole geometry preparation: reading the host, writing the texts, building the request.
void modelObjRequest(benchmark::State &state)
{
    ColumnHost &host = columnHost(int(state.range(0)));
    const auto prepare = [&] {
        const std::unique_ptr<WebService::ISetModelObjRequestBuilder> builder =
            WebService::createSetModelObjRequestBuilder(modelInfo(host));
        benchmark::DoNotOptimize(builder->build());
    };
    for (auto _ : state)
        prepare();
    reportPerObject(state, host.count);
    reportPeakHeap(state, prepare);
    state.counters["obj_text_MiB"] = double(writeObjText(*createExporter(host.project))) / mebibyte;
    state.counters["peak_to_obj_text"] =
        state.counters["peak_heap_MiB"].value / state.counters["obj_text_MiB"].value;
}

// The floor of the model file request: the property builders reading every object's rows.
void propertyRows(benchmark::State &state)
{
    ColumnHost &host = columnHost(int(state.range(0)));
    const auto readRows = [&] {
        const PropertyBuilder::ObjectPropertyViewBuilderFactory factory;
        const Tolvo::IModelObjectCollectionPtr objects = host.project->GetModel()->GetObjects();
        const LONG count = objects->GetCount();
        for (LONG index = 0; index < count; ++index) {
            const Tolvo::IModelObjectPtr object = objects->GetByIndex(index);
            const auto builder = factory.createBuilder(object);
            if (!builder)
                continue;
            benchmark::DoNotOptimize(builder->calculatedCharacteristics(object));
            benchmark::DoNotOptimize(builder->objectParameters(object));
            benchmark::DoNotOptimize(builder->materialProperties(object));
        }
    };
    for (auto _ : state)
        readRows();
    reportPerObject(state, host.count);
    reportPeakHeap(state, readRows);
}

// The model file request: every object with its rows as attributes and its materials.
void modelFileRequest(benchmark::State &state)
{
    ColumnHost &host = columnHost(int(state.range(0)));
    const auto prepare = [&] {
        const std::unique_ptr<WebService::ISetModelFileRequestBuilder> builder =
            WebService::createSetModelFileRequestBuilder(modelInfo(host));
        benchmark::DoNotOptimize(builder->build());
    };
    for (auto _ : state)
        prepare();
    reportPerObject(state, host.count);
    reportPeakHeap(state, prepare);
}

void sizes(benchmark::internal::Benchmark *benchmark)
{
    benchmark->Arg(1000)
        ->Arg(10000)
        ->Arg(50000)
        ->Unit(benchmark::kMillisecond)
        ->Complexity(benchmark::oN);
}

} // namespace

BENCHMARK(hostGeometryReads)->Apply(sizes);
BENCHMARK(objCollection)->Apply(sizes);
BENCHMARK(objText)->Apply(sizes);
BENCHMARK(objTextFloor)->Apply(sizes);
BENCHMARK(modelObjRequest)->Apply(sizes);
BENCHMARK(propertyRows)->Apply(sizes);
BENCHMARK(modelFileRequest)->Apply(sizes);

BENCHMARK_MAIN();
