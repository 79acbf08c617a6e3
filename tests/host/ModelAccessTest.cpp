/*
 * Checks reading and changing the sample model through the host's COM interfaces: the object
 * collection, the facet interfaces each kind of object answers to, user properties, operations,
 * the active view and loading another model. Property values change only between an operation's
 * Start and Apply. An operation that is released or fails before Apply leaves the model as it was.
 * Some checks read the host's own state directly, such as its hidden set and raw object data, to
 * confirm what the COM calls did.
 */
#include "HostTestSupport.h"

#include <model/ObjectTypes.h>

#include <com/Conversions.h>

#include <QFile>
#include <QTemporaryDir>

using ModelAccessTest = SampleHostTest;

TEST_F(ModelAccessTest, CollectionGivesObjectsByIndexAndById)
{
    const Tolvo::IModelObjectCollectionPtr collection = objects();

    // The sample holds 36 objects, and index 0 is level 1.
    ASSERT_EQ(collection->GetCount(), 36);
    const Tolvo::IModelObjectPtr first = collection->GetByIndex(0);
    EXPECT_EQ(first->GetId(), 1);
    // Object types come back as GUIDs and are compared with the host's type table after conversion
    // to QUuid.
    EXPECT_EQ(Host::toUuid(first->GetObjectType()), Host::ObjectTypes::level);
    EXPECT_EQ(text(first->GetName()), QString::fromUtf8("Этаж 1"));

    const Tolvo::IModelObjectPtr wall = collection->GetById(104);
    ASSERT_TRUE(wall);
    EXPECT_EQ(wall->GetId(), 104);
    EXPECT_EQ(Host::toUuid(wall->GetObjectType()), Host::ObjectTypes::wall);
    EXPECT_EQ(text(wall->GetName()), QString::fromUtf8("Стена наружная 1.4"));
    // The id string is GUID text in braces; only its opening brace is checked.
    EXPECT_TRUE(text(wall->GetIdString()).startsWith(QLatin1Char('{')));

    // An unknown id gives a null object rather than an error.
    EXPECT_FALSE(collection->GetById(99999));
}

TEST_F(ModelAccessTest, IndexOutsideTheCollectionFailsWithBadIndex)
{
    Tolvo::IModelObject *object = nullptr;
    // With 36 objects the valid indices are 0 to 35, so 36 and -1 are both out of range, and the
    // out pointer is left null.
    EXPECT_EQ(objects()->raw_GetByIndex(36, &object), DISP_E_BADINDEX);
    EXPECT_EQ(objects()->raw_GetByIndex(-1, &object), DISP_E_BADINDEX);
    EXPECT_EQ(object, nullptr);
}

TEST_F(ModelAccessTest, ObjectsAnswerForTheFacetsOfTheirKind)
{
    // One row per object, listing which facet interfaces it answers to.
    struct Case
    {
        TolvoObjectId id;
        bool mark, levelObject, level, room, material, layered, reinforcement;
    };
    const Case cases[] = {
        {1, false, false, true, false, false, false, false},
        {101, true, true, false, false, false, true, true},
        {105, true, true, false, false, false, true, false},
        {301, true, true, false, false, true, false, true},
        {651, false, true, false, false, true, false, false},
        {801, false, true, false, true, false, false, false},
    };
    // Building a facet smart pointer from the object queries for that interface, and the pointer
    // converts to false when the object does not support it; SCOPED_TRACE adds the id to any
    // failure message from this pass.
    for (const Case &c : cases) {
        const Tolvo::IModelObjectPtr object = objects()->GetById(c.id);
        SCOPED_TRACE(c.id);
        EXPECT_EQ(bool(Tolvo::IObjectMarkPtr(object)), c.mark);
        EXPECT_EQ(bool(Tolvo::ILevelObjectPtr(object)), c.levelObject);
        EXPECT_EQ(bool(Tolvo::ILevelPtr(object)), c.level);
        EXPECT_EQ(bool(Tolvo::IRoomPtr(object)), c.room);
        EXPECT_EQ(bool(Tolvo::IObjectMaterialPtr(object)), c.material);
        EXPECT_EQ(bool(Tolvo::IObjectLayeredMaterialPtr(object)), c.layered);
        EXPECT_EQ(bool(Tolvo::IObjectReinforcementPtr(object)), c.reinforcement);
    }
}

TEST_F(ModelAccessTest, FacetsGiveTheObjectsData)
{
    EXPECT_EQ(text(Tolvo::IObjectMarkPtr(objects()->GetById(101))->GetMark()),
              QString::fromUtf8("СН-1"));
    // Object 503 sits on level 2, whose elevation reads as 3.3.
    EXPECT_EQ(Tolvo::ILevelObjectPtr(objects()->GetById(503))->GetLevelId(), 2);
    const Tolvo::ILevelPtr level(objects()->GetById(2));
    EXPECT_EQ(text(level->GetLevelName()), QString::fromUtf8("Этаж 2"));
    EXPECT_DOUBLE_EQ(level->GetElevation(), 3.3);
    const Tolvo::IRoomPtr room(objects()->GetById(803));
    EXPECT_EQ(text(room->GetRoomNumber()), QStringLiteral("201"));
    EXPECT_EQ(text(room->GetRoomName()), QString::fromUtf8("Спальня"));
    EXPECT_EQ(Tolvo::IObjectMaterialPtr(objects()->GetById(501))->GetMaterialId(), 7);
    EXPECT_EQ(Tolvo::IObjectMaterialPtr(objects()->GetById(651))->HasMaterial(), VARIANT_FALSE);
    EXPECT_EQ(Tolvo::IObjectLayeredMaterialPtr(objects()->GetById(201))->GetLayeredMaterialId(), 3);
}

TEST_F(ModelAccessTest, UserPropertyRegisteredAssignedSetAndReadBack)
{
    const GUID propertyId = Host::toGuid(QUuid("{82B29A65-C85D-472F-879F-4092C471D114}"));
    const Tolvo::IProjectPtr project = application->GetProject();
    const Tolvo::IPropertyManagerPtr manager = project->GetPropertyManager();
    const Tolvo::IModelObjectPtr level = objects()->GetById(1);
    // Before registration, neither the manager nor the level knows the property.
    EXPECT_EQ(manager->IsRegistered(propertyId), VARIANT_FALSE);
    EXPECT_FALSE(level->GetProperties()->GetProperty(propertyId));

    manager->RegisterProperty(propertyId, bstr(QStringLiteral("Web service URL")),
                              Tolvo::PropertyValueType_String);
    // Assigning to the level type puts the property on level objects alone: the level gets it with
    // an empty string, and wall 101 does not get it.
    manager->AssignToObjectType(propertyId, Host::toGuid(Host::ObjectTypes::level));
    const Tolvo::IPropertyPtr property = level->GetProperties()->GetProperty(propertyId);
    ASSERT_TRUE(property);
    EXPECT_EQ(manager->IsRegistered(propertyId), VARIANT_TRUE);
    EXPECT_EQ(text(property->GetStringValue()), QString());
    EXPECT_FALSE(objects()->GetById(101)->GetProperties()->GetProperty(propertyId));

    // Writes need a started operation, and Apply keeps them.
    const Tolvo::IOperationPtr operation = project->GetModel()->CreateOperation();
    operation->Start();
    property->PutStringValue(bstr(QStringLiteral("http://127.0.0.1:8080/vorin30/ws/bim.z9ws")));
    operation->Apply();

    // A fresh lookup through the collection shows the applied value, not only the property pointer
    // held above.
    EXPECT_EQ(
        text(objects()->GetById(1)->GetProperties()->GetProperty(propertyId)->GetStringValue()),
        QStringLiteral("http://127.0.0.1:8080/vorin30/ws/bim.z9ws"));
    // Registering an id that is already registered is refused with E_INVALIDARG.
    EXPECT_EQ(manager->raw_RegisterProperty(propertyId, bstr(QStringLiteral("again")).GetBSTR(),
                                            Tolvo::PropertyValueType_String),
              E_INVALIDARG);
}

TEST_F(ModelAccessTest, PropertiesChangeOnlyInsideAStartedOperation)
{
    const GUID fireRating = Host::toGuid(QUuid("{5B6E0C1D-8A47-4F2E-9C3B-71D2A4E8F016}"));
    const Tolvo::IPropertyPtr property =
        objects()->GetById(101)->GetProperties()->GetProperty(fireRating);
    EXPECT_EQ(text(property->GetStringValue()), QStringLiteral("REI 150"));

    // With no operation started the write is refused with E_UNEXPECTED, and so is Apply on an
    // operation that was never started.
    EXPECT_EQ(property->put_StringValue(bstr(QStringLiteral("REI 60")).GetBSTR()), E_UNEXPECTED);
    const Tolvo::IOperationPtr operation = application->GetProject()->GetModel()->CreateOperation();
    EXPECT_EQ(operation->raw_Apply(), E_UNEXPECTED);
    operation->Start();
    EXPECT_EQ(property->put_StringValue(bstr(QStringLiteral("REI 60")).GetBSTR()), S_OK);
    // After Apply the operation is over, so the next write is refused again.
    operation->Apply();

    EXPECT_EQ(text(property->GetStringValue()), QStringLiteral("REI 60"));
    EXPECT_EQ(property->put_StringValue(bstr(QStringLiteral("REI 90")).GetBSTR()), E_UNEXPECTED);
}

// A host keeps an operation's changes only when it is applied: one released before (a caller
// that forgot Apply, or failed on the way) leaves the model as it was.
TEST_F(ModelAccessTest, AnOperationReleasedWithoutApplyLeavesNoChange)
{
    const GUID fireRating = Host::toGuid(QUuid("{5B6E0C1D-8A47-4F2E-9C3B-71D2A4E8F016}"));
    const Tolvo::IModelPtr model = application->GetProject()->GetModel();
    const Tolvo::IPropertyPtr wallRating =
        objects()->GetById(101)->GetProperties()->GetProperty(fireRating);
    const Tolvo::IPropertyPtr columnRating =
        objects()->GetById(301)->GetProperties()->GetProperty(fireRating);
    // The column's value is kept so that the check below does not depend on what the sample gives
    // it.
    const QString columnBefore = text(columnRating->GetStringValue());
    {
        // The braces bound the operation: its smart pointer releases it at the closing brace
        // without Apply.
        const Tolvo::IOperationPtr abandoned = model->CreateOperation();
        abandoned->Start();
        wallRating->PutStringValue(bstr(QStringLiteral("REI 30")));
        // Two writes to the same property show that the model goes back to the value before the
        // operation, not to the one before the last write.
        wallRating->PutStringValue(bstr(QStringLiteral("REI 45")));
        columnRating->PutStringValue(bstr(QStringLiteral("R 60")));
        EXPECT_EQ(text(wallRating->GetStringValue()), QStringLiteral("REI 45"))
            << "the operation sees its own changes";
    }
    EXPECT_EQ(text(wallRating->GetStringValue()), QStringLiteral("REI 150"));
    EXPECT_EQ(text(columnRating->GetStringValue()), columnBefore);
    EXPECT_EQ(wallRating->put_StringValue(bstr(QStringLiteral("REI 60")).GetBSTR()), E_UNEXPECTED)
        << "the released operation no longer accepts changes";

    // A value the object did not have before is taken away again.
    const GUID unset = Host::toGuid(QUuid("{0D1E2F30-4152-4637-8899-AABBCCDDEEFF}"));
    // The property is registered and assigned outside any operation, so only its value, not its
    // registration, belongs to the abandoned operation below.
    application->GetProject()->GetPropertyManager()->RegisterProperty(
        unset, bstr(QStringLiteral("Note")), Tolvo::PropertyValueType_String);
    application->GetProject()->GetPropertyManager()->AssignToObjectType(
        unset, Host::toGuid(Host::ObjectTypes::wall));
    {
        const Tolvo::IOperationPtr abandoned = model->CreateOperation();
        abandoned->Start();
        objects()->GetById(101)->GetProperties()->GetProperty(unset)->PutStringValue(
            bstr(QStringLiteral("temporary")));
    }
    // readObject runs the lambda on the host's stored data for object 101; zero entries for the
    // GUID means the temporary value was removed, not merely emptied.
    EXPECT_EQ(host.model()->readObject(101,
                                       [&](const Host::ObjectData *wall) {
                                           return wall->properties.count(Host::toUuid(unset));
                                       }),
              0u);

    // A failed Apply applies nothing.
    {
        const Tolvo::IOperationPtr failed = model->CreateOperation();
        failed->Start();
        wallRating->PutStringValue(bstr(QStringLiteral("REI 15")));
        // failNext makes only the next Apply fail, here with E_FAIL and a message.
        host.faults().failNext("IOperation::Apply", E_FAIL, QStringLiteral("model locked"));
        EXPECT_EQ(failed->raw_Apply(), E_FAIL);
    }
    EXPECT_EQ(text(wallRating->GetStringValue()), QStringLiteral("REI 150"));
}

TEST_F(ModelAccessTest, ViewHidesAndShowsObjects)
{
    const Tolvo::IModelViewPtr view(application->GetActiveView());
    ASSERT_TRUE(view);
    // Lower bound 3 with 2 elements makes the valid indices 3 and 4, so the view must honour the
    // array's own lower bound.
    SAFEARRAY *ids = SafeArrayCreateVector(VT_I4, 3, 2);
    LONG index = 3;
    LONG id = 101;
    SafeArrayPutElement(ids, &index, &id);
    index = 4;
    // An id that is not in the model is accepted alongside real ones, and IsVisible answers false
    // for it.
    id = 99999;
    SafeArrayPutElement(ids, &index, &id);

    view->SetVisibility(ids, VARIANT_FALSE);

    EXPECT_EQ(view->IsVisible(101), VARIANT_FALSE);
    EXPECT_EQ(view->IsVisible(102), VARIANT_TRUE);
    EXPECT_EQ(view->IsVisible(99999), VARIANT_FALSE);
    EXPECT_FALSE(host.isVisible(101));
    const std::vector<TolvoObjectId> visible = idsOf(view->GetVisibleObjectIds());
    // 36 objects less the hidden wall 101 gives 35; idsOf destroys the array the view returned.
    EXPECT_EQ(visible.size(), 35u);
    EXPECT_EQ(std::count(visible.begin(), visible.end(), 101), 0);

    view->SetVisibility(ids, VARIANT_TRUE);
    // Showing the same ids again empties the host's hidden set.
    EXPECT_TRUE(host.hiddenObjects().empty());
    SafeArrayDestroy(ids);
}

TEST_F(ModelAccessTest, ViewRejectsAnArrayOfAnotherType)
{
    const Tolvo::IModelViewPtr view(application->GetActiveView());
    SAFEARRAY *texts = SafeArrayCreateVector(VT_BSTR, 0, 1);
    // A string array and a null array both give E_INVALIDARG.
    EXPECT_EQ(view->raw_SetVisibility(texts, VARIANT_FALSE), E_INVALIDARG);
    EXPECT_EQ(view->raw_SetVisibility(nullptr, VARIANT_FALSE), E_INVALIDARG);
    SafeArrayDestroy(texts);
}

TEST_F(ModelAccessTest, LoadingAnotherModelLeavesObjectsHandedOutReadable)
{
    const Tolvo::IModelObjectCollectionPtr before = objects();
    // The temporary folder and the file in it are removed when the folder object goes out of
    // scope.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("small.json"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"objects": [{"id": 5, "type": "level", "name": "L", "elevation": 0}]})");
    file.close();

    // Loading replaces the model behind objects(): a fresh collection holds the one level, while
    // the collection taken before still answers 36.
    host.loadModel(path);

    EXPECT_EQ(objects()->GetCount(), 1);
    EXPECT_EQ(text(objects()->GetById(5)->GetName()), QStringLiteral("L"));
    EXPECT_EQ(before->GetCount(), 36);
}
