/*
 * Tests QtStringPropertyManager in its number modes and as a plain text store. When built with a
 * precision and a format flag, it rewrites texts that parse as numbers into one form and refuses
 * texts that do not parse. An equal number written differently counts as no change. A plain
 * manager keeps any text, a regular expression must match the whole text, and properties of other
 * managers are left alone.
 */
#include <QtProperty.h>
#include <QtStringPropertyManager.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

TEST(QtStringPropertyManagerTest, NumberFormatRewritesTypedNumbersAndKeepsOtherTexts)
{
    // With 6 and false, numbers come out without trailing fraction zeros, as the cases below show.
    QtStringPropertyManager manager(nullptr, 6, false);
    QtProperty *const property = manager.addProperty(QStringLiteral("Thickness"));
    QSignalSpy valueChanged(&manager, &QtStringPropertyManager::valueChanged);

    manager.setValue(property, QStringLiteral("2.50"));
    EXPECT_EQ(manager.value(property), QStringLiteral("2.5"));
    EXPECT_EQ(property->valueText(), QStringLiteral("2.5"));
    EXPECT_EQ(valueChanged.count(), 1);

    // abc is not a number, so the stored 2.5 stays and no signal is sent.
    manager.setValue(property, QStringLiteral("abc"));
    EXPECT_EQ(manager.value(property), QStringLiteral("2.5"));
    // The same number typed differently is the stored text again: no change.
    manager.setValue(property, QStringLiteral("2.500"));
    EXPECT_EQ(valueChanged.count(), 1);

    // The double overload is formatted the same way: 7.0 becomes 7, and -0.0000001 becomes 0
    // without a sign.
    manager.setValue(property, 7.0);
    EXPECT_EQ(manager.value(property), QStringLiteral("7"));
    manager.setValue(property, -0.0000001);
    EXPECT_EQ(manager.value(property), QStringLiteral("0"));
    EXPECT_EQ(valueChanged.count(), 3);
}

TEST(QtStringPropertyManagerTest, GeneralFormatWritesWholeNumbersWithoutPoint)
{
    // With 15 and true, 42.000 loses its point, while 1e-20 keeps its exponent form.
    QtStringPropertyManager manager(nullptr, 15, true);
    QtProperty *const property = manager.addProperty();
    manager.setValue(property, QStringLiteral("42.000"));
    EXPECT_EQ(manager.value(property), QStringLiteral("42"));
    manager.setValue(property, QStringLiteral("1e-20"));
    EXPECT_EQ(manager.value(property), QStringLiteral("1e-20"));
}

TEST(QtStringPropertyManagerTest, PlainManagerStoresTextsAsTheyAre)
{
    QtStringPropertyManager manager;
    QtProperty *const property = manager.addProperty();
    manager.setValue(property, QStringLiteral("2.50"));
    EXPECT_EQ(manager.value(property), QStringLiteral("2.50"));
    // Non-ASCII text is stored unchanged.
    manager.setValue(property, QStringLiteral("Стена"));
    EXPECT_EQ(manager.value(property), QStringLiteral("Стена"));
}

TEST(QtStringPropertyManagerTest, RegExpRefusesTextsItDoesNotMatchWhole)
{
    QtStringPropertyManager manager;
    QtProperty *const property = manager.addProperty();
    manager.setRegExp(property, QRegExp(QStringLiteral("[0-9]+")));
    manager.setValue(property, QStringLiteral("12"));
    // 12a contains a match but does not match as a whole, so it is refused.
    manager.setValue(property, QStringLiteral("12a"));
    EXPECT_EQ(manager.value(property), QStringLiteral("12"));
}

TEST(QtStringPropertyManagerTest, IgnoresPropertiesOfOtherManagers)
{
    QtStringPropertyManager manager;
    QtStringPropertyManager other;
    QtProperty *const foreign = other.addProperty();
    QSignalSpy valueChanged(&manager, &QtStringPropertyManager::valueChanged);
    manager.setValue(foreign, QStringLiteral("x"));
    EXPECT_EQ(valueChanged.count(), 0);
    // The foreign property keeps its empty text.
    EXPECT_TRUE(other.value(foreign).isEmpty());
}

} // namespace
