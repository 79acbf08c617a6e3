/*
 * Tests QtProperty's own state. The property id and the bold flag each send propertyChanged
 * through the owning manager once per real change. Sub-property links that would form a cycle or
 * repeat a child are refused. Clearing a manager takes its properties out of groups held by
 * another manager before destroying them.
 */
#include <QtGroupPropertyManager.h>
#include <QtProperty.h>
#include <QtStringPropertyManager.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

TEST(QtPropertyTest, IdAndBoldNotifyTheManagerOncePerChange)
{
    QtStringPropertyManager manager;
    QtProperty *const property = manager.addProperty(QStringLiteral("Length"));
    // A new property has an empty id and is not bold.
    EXPECT_TRUE(property->propertyId().isEmpty());
    EXPECT_FALSE(property->isBold());

    QSignalSpy changed(&manager, &QtAbstractPropertyManager::propertyChanged);
    property->setPropertyId(QStringLiteral("NominalLength"));
    // Setting the same id again sends no second signal.
    property->setPropertyId(QStringLiteral("NominalLength"));
    EXPECT_EQ(changed.count(), 1);
    property->setBold(true);
    property->setBold(true);
    EXPECT_EQ(changed.count(), 2);
    property->setBold(false);
    EXPECT_EQ(changed.count(), 3);
    // The signal carries the property that changed.
    EXPECT_EQ(changed.last().at(0).value<QtProperty *>(), property);

    EXPECT_EQ(property->propertyId(), QStringLiteral("NominalLength"));
    EXPECT_FALSE(property->isBold());
}

TEST(QtPropertyTest, RefusesSubPropertiesThatWouldMakeACycle)
{
    QtGroupPropertyManager manager;
    QtProperty *const outer = manager.addProperty(QStringLiteral("outer"));
    QtProperty *const inner = manager.addProperty(QStringLiteral("inner"));
    outer->addSubProperty(inner);

    // Putting outer under inner would close a loop, and putting outer under itself would too;
    // inner is already a child. All three calls leave the tree unchanged.
    inner->addSubProperty(outer);
    outer->addSubProperty(outer);
    outer->addSubProperty(inner);

    EXPECT_EQ(outer->subProperties(), QList<QtProperty *>{inner});
    EXPECT_TRUE(inner->subProperties().isEmpty());
}

TEST(QtPropertyTest, ClearingTheManagerTakesItsPropertiesOutOfTheirGroups)
{
    QtGroupPropertyManager groups;
    QtStringPropertyManager texts;
    QtProperty *const group = groups.addProperty(QStringLiteral("group"));
    group->addSubProperty(texts.addProperty(QStringLiteral("a")));
    group->addSubProperty(texts.addProperty(QStringLiteral("b")));
    QSignalSpy removed(&groups, &QtAbstractPropertyManager::propertyRemoved);
    QSignalSpy destroyed(&texts, &QtAbstractPropertyManager::propertyDestroyed);

    texts.clear();

    EXPECT_TRUE(group->subProperties().isEmpty());
    EXPECT_TRUE(texts.properties().isEmpty());
    // removed counts on the group manager, one per child taken out; destroyed counts on the text
    // manager, one per property.
    EXPECT_EQ(removed.count(), 2);
    EXPECT_EQ(destroyed.count(), 2);
    // The group itself is not touched by clearing the other manager.
    EXPECT_EQ(groups.properties().size(), 1);
}

} // namespace
