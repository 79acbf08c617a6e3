/*
 * Checks the lifetime rules of Host::StandInHost: two cannot exist at once, and an Application
 * object created by a plug-in under one host keeps working under the next one, taking on that
 * host's model, locale, faults and selection.
 */
#include "EventRecorder.h"
#include "HostTestSupport.h"

#include <model/ModelLoader.h>

namespace {

Host::ModelData oneLevel(TolvoObjectId id)
{
    return Host::ModelLoader::loadJson(
        QStringLiteral(R"({"objects": [{"id": %1, "type": "level", "name": "L"}]})")
            .arg(id)
            .toUtf8());
}

} // namespace

TEST(StandInHost, OnlyOneRunsAtATime)
{
    const Host::StandInHost first(oneLevel(1));
    EXPECT_THROW(Host::StandInHost second(oneLevel(2)), std::logic_error);
}

TEST(StandInHost, ApplicationKeptByAPlugInServesTheNextHost)
{
    Tolvo::IApplicationPtr kept;
    EventRecorder sink(__uuidof(Tolvo::_ISelectionEvents));
    {
        Host::StandInHost first(oneLevel(1));
        first.setLocale(QStringLiteral("en_US"));
        first.faults().failAlways("IApplication::GetUI", E_FAIL, QStringLiteral("broken"));
        ASSERT_EQ(kept.CreateInstance(__uuidof(Tolvo::Application)), S_OK);
        sink.adviseOn(kept->GetSelection());
    }
    // The first host is destroyed by now, yet kept still gives id 2, the ru_RU locale instead of
    // en_US, a working GetUI despite failAlways, and the sink advised on the old selection hears
    // the new host's select.
    Host::StandInHost second(oneLevel(2));

    second.select({2});

    EXPECT_EQ(kept->GetProject()->GetModel()->GetObjects()->GetByIndex(0)->GetId(), 2);
    EXPECT_EQ(text(kept->GetLocale()), QStringLiteral("ru_RU"));
    EXPECT_TRUE(kept->GetUI());
    EXPECT_EQ(sink.events().size(), 1u);
    sink.unadvise();
}
