// Replays the committed seed corpus of the reply fuzz targets through the service functions,
// over real HTTP from a raw responder. Every reply must end in a result or in an ErrorCode,
// never in a crash: the "valid-" replies are read, the "refused-" ones fail cleanly.
#include "CommandFactory.h"
#include "ErrorText.h"
#include "PoolTask.h"
#include "RawHttpResponder.h"
#include "VorinWebServiceCatalog.h"
#include "VorinWebServiceConnection.h"
#include "VorinWebServiceRecords.h"

#include <QDir>
#include <QFile>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Outcome = boost::optional<ErrorCode>; // none when the reply was read

// Reduces a result to its error and drops the value; none means the reply was read.
template<typename Result>
Outcome failureOf(const boost::variant<Result, ErrorCode> &result)
{
    if (const auto *error = boost::get<ErrorCode>(&result))
        return *error;
    return boost::none;
}

// One service function whose replies a corpus folder holds.
struct ReplyReader
{
    const char *name;
    const char *corpus;
    // Calls the service function synchronously through the factory's proxy, and the responder
    // answers with the seed.
    std::function<Outcome(WebService::CommandFactory &)> read;
};

const std::string project = "P1";

// Each entry names a corpus folder. catalogue and buildingObjects share data-list, so each
// data-list seed is replayed through both readers.
const ReplyReader readers[] = {
    {"catalogue", "data-list",
     [](WebService::CommandFactory &factory) {
         return failureOf(WebService::loadStandardsCatalog([&factory] { return factory.proxy(); }));
     }},
    {"buildingObjects", "data-list",
     [](WebService::CommandFactory &factory) {
         return failureOf(WebService::getBuildingObjects(factory.proxy()));
     }},
    {"records", "data-list-by-id",
     [](WebService::CommandFactory &factory) {
         return failureOf(
             WebService::getEstimateRecords(factory.proxy(), {}, VorinDocumentId{"D1"}, project));
     }},
    {"documents", "documents",
     [](WebService::CommandFactory &factory) {
         return failureOf(WebService::getBuildingObjectDocuments(project, factory.proxy()));
     }},
    {"createdDocument", "create-docs",
     [](WebService::CommandFactory &factory) {
         // createDocuments needs a future of rows, so one row is computed on the global pool to
         // give the call something to send before it reads the reply.
         auto rows = WebService::runOnPool(*QThreadPool::globalInstance(), [] {
             return boost::optional<std::vector<WebService::EstimateRow>>(
                 std::vector<WebService::EstimateRow>{{{0, "5"}, {3, "Volume"}, {4, "1.5"}}});
         });
         return failureOf(
             WebService::createDocuments(rows, VorinDocumentId{"D1"}, project, factory.proxy()));
     }},
};

struct Seed
{
    const ReplyReader *reader;
    QString file;

    // A seed counts as valid only by its file-name prefix; every other file is expected to be
    // refused.
    bool valid() const { return QFileInfo(file).fileName().startsWith("valid-"); }
};

// Lets gtest print a seed as its reader name and path.
void PrintTo(const Seed &seed, std::ostream *out)
{
    *out << seed.reader->name << " " << seed.file.toStdString();
}

std::vector<Seed> corpusSeeds()
{
    std::vector<Seed> seeds;
    for (const ReplyReader &reader : readers) {
        // The corpus directory macro is a string literal joined with "/" at compile time. Listing
        // files in name order keeps the seed order, and so the test names, stable.
        const QDir folder(QStringLiteral(VORIN_REPLY_CORPUS_DIR "/") + reader.corpus);
        for (const QFileInfo &file : folder.entryInfoList(QDir::Files, QDir::Name))
            seeds.push_back(Seed{&reader, file.absoluteFilePath()});
    }
    return seeds;
}

std::string seedName(const testing::TestParamInfo<Seed> &info)
{
    std::string name = std::string(info.param.reader->name) + "_" +
                       QFileInfo(info.param.file).fileName().toStdString();
    // Test names allow only letters, digits and underscores, so every other byte, including each
    // byte of a non-ASCII name, becomes '_'.
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

std::string contentsOf(const QString &path)
{
    QFile file(path);
    // A file that fails to open fails the test and yields an empty reply.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll().toStdString();
}

class ReplyCorpusTest : public testing::TestWithParam<Seed>
{
protected:
    TestSupport::RawHttpResponder responder;
    // Declared after responder, whose url its initialiser reads.
    WebService::CommandFactory factory{
        WebService::ConnectionInfo{responder.url(), "user", "secret"}, std::string(project)};
};

} // namespace

TEST(ReplyCorpus, holdsValidAndRefusedRepliesOfEveryReader)
{
    // Every reader needs at least one valid seed and two refused ones, so an emptied or
    // mislabelled folder fails here rather than going untested.
    for (const ReplyReader &reader : readers) {
        int valid = 0;
        int refused = 0;
        for (const Seed &seed : corpusSeeds())
            if (seed.reader == &reader)
                ++(seed.valid() ? valid : refused);
        EXPECT_GE(valid, 1) << reader.name;
        EXPECT_GE(refused, 2) << reader.name;
    }
}

TEST_P(ReplyCorpusTest, readsOrRefusesTheReplyCleanly)
{
    const Seed &seed = GetParam();
    const std::string reply = contentsOf(seed.file);
    // The catalogue asks twice (standards, then recommended types); the same reply answers both.
    responder.enqueueRawReply(reply);
    responder.enqueueRawReply(reply);

    const Outcome failure = seed.reader->read(factory);

    if (seed.valid()) {
        // The message is built only when the expectation fails, so *failure is never read when it
        // is empty.
        EXPECT_FALSE(failure) << formatErrorCode("read", *failure).toStdString();
    } else {
        ASSERT_TRUE(failure);
        // Refusals must come from the transport layer with a nonzero code, never as a plug-in
        // error.
        EXPECT_EQ(failure->source, ErrorCode::WebServiceTransport);
        EXPECT_NE(failure->code, 0);
        // The list item registered under its id and then failing to parse.
        if (seed.file.contains("failed-item-with-id")) {
            EXPECT_EQ(errorMessage(*failure),
                      "ответ веб сервиса содержит неверные ссылки между элементами");
        }
    }
}

// Seeds are listed when the test program starts, and the suite gets one test per file found.
INSTANTIATE_TEST_SUITE_P(Seeds, ReplyCorpusTest, testing::ValuesIn(corpusSeeds()), seedName);
