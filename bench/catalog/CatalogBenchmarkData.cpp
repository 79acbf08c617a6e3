/*
 * Builds service data and a client-side catalogue in memory for the catalogue benchmarks, and
 * reads the process's memory figures from /proc. catalogueData puts the groups first and then the
 * standards, each standard naming its group and recommended types taken in turn from the client's
 * list; productionCatalogue copies those entries into CatalogItems without the service. recordData
 * pairs a small catalogue with one document of many records, on the same project id and
 * credentials.
 */
#include "CatalogBenchmarkData.h"

#include "RecommendedTypes.h"
#include "StandardsCatalog.h"

#include <QFile>

#include <malloc.h>

#include <iterator>
#include <string>
#include <vector>

namespace CatalogBenchmark {

// Fixed ids shared by the generated service data and the command factories of the benchmarks.
const char projectId[] = "0f3c6a52-8d1e-4b7a-9c25-6e4f8a1b3d70";
const char documentId[] = "a7c3e915-2b4d-4f80-8e61-d95b0c2f7a34";

namespace {

// A code in the service's form: 36 characters, unique per number.
std::string code(int number, char kind)
{
    std::string text = "00000000-0000-5000-8000-000000000000";
    const std::string digits = std::to_string(number);
    // The number's digits overwrite the template's tail and the kind letter its first character:
    // code(42, 's') gives s0000000-0000-5000-8000-000000000042, so a group and a standard of the
    // same number still differ.
    text.replace(text.size() - digits.size(), digits.size(), digits);
    text[0] = kind;
    return text;
}

std::vector<std::string> typeTexts()
{
    std::vector<std::string> texts;
    for (const auto &entry : WebService::recommendedTypes())
        texts.push_back(entry.first);
    return texts;
}

VorinService::CatalogEntry group(int number)
{
    return {code(number, 'g'),
            "Раздел " + std::to_string(number) + ". Бетонные и железобетонные конструкции",
            std::to_string(number % 47) + "-" + std::to_string(number),
            "",
            "00000000-0000-0000-0000-000000000000",
            "ГЭСН",
            "",
            {}};
}

VorinService::CatalogEntry standard(int number, int groups, const std::vector<std::string> &types)
{
    VorinService::CatalogEntry entry{
        code(number, 's'),
        "Устройство железобетонных стен и перегородок высотой до 3 м, толщиной 150 мм, "
        "вариант " +
            std::to_string(number),
        "06-01-" + std::to_string(number),
        "100 м3",
        code(number % groups, 'g'),
        "ГЭСН",
        "NetVolume",
        {}};
    // Types are taken in turn from the list: with two per standard, standard 3 takes entries 6 and
    // 7, modulo the list's size.
    for (int type = 0; type < typesPerStandard; ++type)
        entry.recommendedTypes.push_back(
            types[static_cast<std::size_t>(number * typesPerStandard + type) % types.size()]);
    return entry;
}

VorinService::ServiceData emptyData()
{
    VorinService::ServiceData data;
    data.credentials = {"estimator", "secret"};
    data.constructionProjects = {{projectId, "Жилой комплекс «Северный», корпус 2"}};
    return data;
}

} // namespace

VorinService::ServiceData catalogueData(int standards)
{
    VorinService::ServiceData data = emptyData();
    const std::vector<std::string> types = typeTexts();
    // At twenty standards to a group, 100,000 standards give 5,000 groups, and standard n belongs
    // to group n modulo that count.
    const int groups = standards / standardsPerGroup;
    // Groups come first, so every group precedes the standards that name it.
    data.catalog.reserve(static_cast<std::size_t>(groups + standards));
    for (int number = 0; number < groups; ++number)
        data.catalog.push_back(group(number));
    for (int number = 0; number < standards; ++number)
        data.catalog.push_back(standard(number, groups, types));
    return data;
}

std::shared_ptr<WebService::StandardsCatalog> productionCatalogue(int standards)
{
    auto catalogue = std::make_shared<WebService::StandardsCatalog>();
    for (const VorinService::CatalogEntry &entry : catalogueData(standards).catalog) {
        auto item = std::make_shared<CatalogItem>();
        item->name = entry.name;
        item->book = entry.book;
        item->key = entry.key;
        item->metric = entry.metric;
        item->typeLink = entry.typeLink;
        item->code = entry.code;
        item->group = entry.group;
        catalogue->add(std::move(item));
    }
    return catalogue;
}

VorinService::ServiceData recordData()
{
    constexpr int standardsUsed = 100;
    VorinService::ServiceData data = emptyData();
    const std::vector<std::string> types = typeTexts();
    for (int number = 0; number < standardsUsed; ++number)
        data.catalog.push_back(standard(number, groupCount, types));

    VorinService::EstimateDocument document;
    document.id = documentId;
    document.name = "Локальная смета № 1. Общестроительные работы";
    document.number = "1";
    document.code = "ЛС-02-01-01";
    document.constructionProject = projectId;
    // Record r gets object id 2(r + 1) and cycles through the 100 standards: record 150 has id 302
    // and standard 50.
    for (int record = 0; record < recordCount; ++record)
        document.records.push_back(
            {2 * (record + 1), code(record % standardsUsed, 's'), "NetVolume"});
    data.documents = {document};
    return data;
}

void resetPeakResident()
{
    // Writing 5 to clear_refs sets the peak to the present resident size.
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    // When clear_refs cannot be opened the peak is left as it was and keeps counting from earlier.
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

namespace {

// A "Vm...:" line of /proc/self/status in MiB.
double statusMiB(const QByteArray &name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0.0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0.0;
}

} // namespace

double residentMiB()
{
    return statusMiB("VmRSS:");
}

double peakResidentMiB()
{
    return statusMiB("VmHWM:");
}

} // namespace CatalogBenchmark
