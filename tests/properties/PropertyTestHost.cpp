#include "PropertyTestHost.h"

#include <ComErrorHandler.h>
#include <HostApplication.h>
#include <LevelNameCache.h>
#include <PluginFunctors.h>

#include <comdef.h>

#include <memory>

namespace {

std::unique_ptr<Host::StandInHost> &hostHolder()
{
    static std::unique_ptr<Host::StandInHost> host;
    return host;
}

QString sampleModelPath()
{
    return QStringLiteral(VORIN_SAMPLE_MODEL);
}

// Sets the process up as the plug-in's initialisation does: the host, the COM error handler
// and the translate functor.
class PropertyTestEnvironment final : public testing::Environment
{
public:
    void SetUp() override
    {
        hostHolder() = std::make_unique<Host::StandInHost>(sampleModelPath());
        _set_com_error_handler(comErrorHandler);
        // Forwarding to caption makes every translated text come out as "context:key".
        translate = [](const char *context, const char *key) { return caption(context, key); };
    }

    void TearDown() override
    {
        translate = nullptr;
        hostHolder().reset();
    }
};

} // namespace

Host::StandInHost &testHost()
{
    return *hostHolder();
}

Tolvo::IModelObjectPtr sampleObject(TolvoObjectId id)
{
    return hostApplication()->GetProject()->GetModel()->GetObjects()->GetById(id);
}

void changeObject(TolvoObjectId id, const std::function<void(Host::ObjectData &)> &change)
{
    testHost().model()->writeObject(id, [&](Host::ObjectData *object) {
        // A fatal assertion inside the lambda returns only from the lambda. For a missing id,
        // change is skipped, and the calling test is marked failed but keeps running.
        ASSERT_NE(object, nullptr) << "no object " << id;
        change(*object);
    });
}

QString caption(const char *context, const char *key)
{
    return QStringLiteral("%1:%2").arg(QString::fromUtf8(context), QString::fromUtf8(key));
}

void PropertyTest::SetUp()
{
    testHost().loadModel(sampleModelPath());
    testHost().faults().clear();
    PropertyBuilder::clearLevelNameCache();
}

void PropertyTest::TearDown()
{
    testHost().faults().clear();
}

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new PropertyTestEnvironment);
    return RUN_ALL_TESTS();
}
