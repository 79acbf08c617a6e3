// One standard assigned to every object of a selection of N objects in one user action, and every
// assignment taken back when the service refuses it, as the main window's document does it:
// with the catalogue following the selection (the highlight and the assigned filter switched on)
// and, as the floor, the document alone, measured alternately in one run at N = 1,000, 10,000
// and 50,000. The service's refusal is the plug-in's own (no construction project is chosen), so
// every command runs on the service call queue without reaching a network. Counters: floor_ms
// and subject_ms, the medians, and ratio, their quotient. Target: the ratio stays flat as N grows
// (a cost per assignment that grew with the selection would make it grow with N).

#include "CatalogModelManager.h"
#include "CommandFactory.h"
#include "LoadAssignedStandardsPolicy.h"
#include "StandardsCatalog.h"
#include "StandardsCatalogModel.h"
#include "VorinDocument.h"

#include <PluginFunctors.h>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const CatalogItemId assignedStandard = "S1";

// A catalogue of one group with a few standards: the catalogue's size is not what is measured.
std::shared_ptr<WebService::StandardsCatalog> smallCatalogue()
{
    auto catalogue = std::make_shared<WebService::StandardsCatalog>();
    auto group = std::make_shared<CatalogItem>();
    group->code = "G1";
    group->group = rootCatalogItemId;
    group->name = "Бетонные работы";
    catalogue->add(group);
    for (const char *code : {"S1", "S2", "S3"}) {
        auto standard = std::make_shared<CatalogItem>();
        standard->code = code;
        standard->group = "G1";
        standard->name = std::string("Норматив ") + code;
        catalogue->add(standard);
    }
    return catalogue;
}

Plugin::ObjectIdCollection selectionOf(int objects)
{
    Plugin::ObjectIdCollection ids(static_cast<std::size_t>(objects));
    for (int index = 0; index < objects; ++index)
        ids[static_cast<std::size_t>(index)] = 1000 + index;
    return ids;
}

// Assigns the standard to every selected object and waits until every refusal has taken its
// assignment back; returns the milliseconds it took.
double assignAndTakeBack(VorinDocument &document, const Plugin::ObjectIdCollection &selection)
{
    int takenBack = 0;
    const QMetaObject::Connection counting =
        QObject::connect(&document, &VorinDocument::standardAssignmentChanged,
                         [&takenBack](TolvoObjectId, const CatalogItemId &, bool assigned) {
                             if (!assigned)
                                 ++takenBack;
                         });
    const Clock::time_point start = Clock::now();
    {
        const VorinDocument::UserAction action(document);
        for (const TolvoObjectId object : selection)
            document.assign(object, assignedStandard, "Volume");
    }
    while (takenBack < static_cast<int>(selection.size()))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    QObject::disconnect(counting);
    return elapsed;
}

double median(std::vector<double> values)
{
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

void assignToTheSelection(benchmark::State &state)
{
    // No construction project: every command is refused before it is sent.
    WebService::CommandFactory factory(
        WebService::ConnectionInfo{"http://127.0.0.1:9/vorin30/ws/bim.z9ws", "user", "password"},
        boost::none);
    const Plugin::ObjectIdCollection selection = selectionOf(static_cast<int>(state.range(0)));
    const WebService::VorinDocumentInfo info{"document-1", "Смета", "1", "ЛС-01"};
    std::vector<double> floor;
    std::vector<double> subject;
    for (auto _ : state) {
        {
            VorinDocument document(&factory, LoadAssignedStandardsPolicy::Off, info);
            floor.push_back(assignAndTakeBack(document, selection));
        }
        {
            VorinDocument document(&factory, LoadAssignedStandardsPolicy::Off, info);
            CatalogModelManager catalogue(&document, smallCatalogue());
            catalogue.onEnableAssignedStandardsFilter(selection);
            subject.push_back(assignAndTakeBack(document, selection));
        }
    }
    state.counters["floor_ms"] = median(floor);
    state.counters["subject_ms"] = median(subject);
    state.counters["ratio"] = median(subject) / median(floor);
}

void discardLog(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

BENCHMARK(assignToTheSelection)
    ->ArgName("objects")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    qInstallMessageHandler(discardLog);
    translate = [](const char *, const char *sourceText) { return QString::fromUtf8(sourceText); };
    showError = [](const QString &) {};
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
