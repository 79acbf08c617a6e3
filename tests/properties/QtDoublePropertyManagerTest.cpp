/*
 * Tests QtDoublePropertyManager. It checks the defaults reported for added and unknown properties,
 * and the value text, which drops trailing fraction zeros. It also checks how value, range, step
 * and decimals are clamped, and which signals each setter sends and in what order. A property of
 * another manager reads like an unknown one, and setters leave it untouched. The text cases run as
 * one parameterised test.
 */
#include <QtDoublePropertyManager.h>
#include <QtProperty.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

namespace {

// These are the default bounds. They are also where out-of-range and non-finite values are pulled
// back to.
constexpr double lowest = -9999999999999.998;
constexpr double highest = 9999999999999.998;

void expectInitialSettings(const QtDoublePropertyManager &manager, const QtProperty *property)
{
    // A fresh property has value 0, step 0.001 and 3 decimals.
    EXPECT_EQ(manager.value(property), 0.0);
    EXPECT_EQ(manager.minimum(property), lowest);
    EXPECT_EQ(manager.maximum(property), highest);
    EXPECT_EQ(manager.singleStep(property), 0.001);
    EXPECT_EQ(manager.decimals(property), 3);
}

TEST(QtDoublePropertyManagerTest, AddedAndUnknownPropertiesHaveTheInitialSettings)
{
    QtDoublePropertyManager manager;
    QtProperty *const added = manager.addProperty(QStringLiteral("Length"));
    expectInitialSettings(manager, added);
    EXPECT_EQ(added->valueText(), QStringLiteral("0"));

    QtDoublePropertyManager other;
    QtProperty *const foreign = other.addProperty();
    other.setValue(foreign, 5.0);
    // The foreign property still reads as defaults here, even though its own manager set it to
    // 5.0. A null property reads the same.
    expectInitialSettings(manager, foreign);
    expectInitialSettings(manager, nullptr);
}

struct TextCase
{
    double value;
    int decimals;
    const char *expected;
};

// Names a case in gtest's output when a parameterised test fails.
std::ostream &operator<<(std::ostream &out, const TextCase &textCase)
{
    return out << textCase.value << " with " << textCase.decimals << " decimals";
}

class QtDoublePropertyManagerTextTest : public testing::TestWithParam<TextCase>
{
};

TEST_P(QtDoublePropertyManagerTextTest, ShowsTheValueWithoutTrailingZeros)
{
    const TextCase &textCase = GetParam();
    QtDoublePropertyManager manager;
    QtProperty *const property = manager.addProperty();
    manager.setDecimals(property, textCase.decimals);
    manager.setValue(property, textCase.value);
    EXPECT_EQ(property->valueText(), QString::fromUtf8(textCase.expected));
}

// In doubles, 0.1 + 0.2 is slightly above 0.3; at 3 decimals it rounds to 0.300 and then drops to
// 0.3. 1200.4 at 0 decimals rounds to 1200, and the zeros of its whole part stay.
INSTANTIATE_TEST_SUITE_P(Values, QtDoublePropertyManagerTextTest,
                         testing::Values(TextCase{3.0, 3, "3"}, TextCase{2.50, 3, "2.5"},
                                         TextCase{0.125, 3, "0.125"}, TextCase{0.1 + 0.2, 3, "0.3"},
                                         TextCase{1.0 / 3.0, 13, "0.3333333333333"},
                                         // Zeros of the whole part stay, with or without decimals.
                                         TextCase{100.0, 3, "100"}, TextCase{100.0, 0, "100"},
                                         TextCase{1200.4, 0, "1200"}, TextCase{-2.50, 3, "-2.5"},
                                         TextCase{-7.0, 3, "-7"}, TextCase{-0.125, 3, "-0.125"},
                                         // Rounds to no digits at all: zero, without a sign.
                                         TextCase{-0.0001, 3, "0"}, TextCase{0.0001, 3, "0"},
                                         TextCase{highest, 3, "9999999999999.998"},
                                         TextCase{lowest, 3, "-9999999999999.998"}));

TEST(QtDoublePropertyManagerTest, ValueIsKeptWithinTheRange)
{
    QtDoublePropertyManager manager;
    QtProperty *const property = manager.addProperty();
    QSignalSpy valueChanged(&manager, &QtDoublePropertyManager::valueChanged);

    // 1e20 is pulled down to highest.
    manager.setValue(property, 1e20);
    EXPECT_EQ(manager.value(property), highest);
    manager.setValue(property, -std::numeric_limits<double>::infinity());
    EXPECT_EQ(manager.value(property), lowest);
    // NaN lands on lowest, where the value already is, so it sends no signal; only two value
    // changes are counted.
    manager.setValue(property, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(manager.value(property), lowest);
    EXPECT_EQ(valueChanged.count(), 2);

    // Narrowing the range lifts lowest to -1.5, the third signal. Setting 2.0 is the fourth, and
    // lowering the maximum to 1.0 pulls the value down, the fifth.
    manager.setRange(property, -1.5, 2.5);
    EXPECT_EQ(manager.value(property), -1.5);
    manager.setValue(property, 2.0);
    manager.setMaximum(property, 1.0);
    EXPECT_EQ(manager.value(property), 1.0);
    ASSERT_EQ(valueChanged.count(), 5);
    EXPECT_EQ(valueChanged.last().at(1).toDouble(), 1.0);

    // A bound moved past the other takes the other along, and the value with them.
    manager.setMinimum(property, 4.0);
    EXPECT_EQ(manager.minimum(property), 4.0);
    EXPECT_EQ(manager.maximum(property), 4.0);
    EXPECT_EQ(manager.value(property), 4.0);
    // When setRange gets a minimum above its maximum, the minimum is used for both bounds.
    manager.setRange(property, 8.0, 6.0);
    EXPECT_EQ(manager.minimum(property), 8.0);
    EXPECT_EQ(manager.maximum(property), 8.0);
    EXPECT_EQ(manager.value(property), 8.0);
    // Setting the maximum below the minimum lowers the minimum to match.
    manager.setMaximum(property, -3.0);
    EXPECT_EQ(manager.minimum(property), -3.0);
    EXPECT_EQ(manager.value(property), -3.0);
}

TEST(QtDoublePropertyManagerTest, RangeChangeIsAnnouncedBeforeTheValueItMoves)
{
    QtDoublePropertyManager manager;
    QtProperty *const property = manager.addProperty();
    manager.setValue(property, 10.0);
    QStringList order;
    QObject::connect(&manager, &QtDoublePropertyManager::rangeChanged,
                     [&order](QtProperty *, double minimum, double maximum) {
                         order << QStringLiteral("range %1 %2").arg(minimum).arg(maximum);
                     });
    QObject::connect(
        &manager, &QtDoublePropertyManager::valueChanged,
        [&order](QtProperty *, double value) { order << QStringLiteral("value %1").arg(value); });
    // The repeated 0..5 range sends nothing. Widening to 0..50 leaves the value 5 where it is, so
    // no value signal follows.
    manager.setRange(property, 0.0, 5.0);
    manager.setRange(property, 0.0, 5.0);
    manager.setRange(property, 0.0, 50.0);
    EXPECT_EQ(order, (QStringList{QStringLiteral("range 0 5"), QStringLiteral("value 5"),
                                  QStringLiteral("range 0 50")}));
}

TEST(QtDoublePropertyManagerTest, StepAndDecimalsAreKeptSensible)
{
    QtDoublePropertyManager manager;
    QtProperty *const property = manager.addProperty();
    QSignalSpy stepChanged(&manager, &QtDoublePropertyManager::singleStepChanged);
    QSignalSpy decimalsChanged(&manager, &QtDoublePropertyManager::decimalsChanged);
    QSignalSpy propertyChanged(&manager, &QtAbstractPropertyManager::propertyChanged);

    // The repeated 0.5 and the NaN are ignored, and -1.0 is raised to 0, so exactly two step
    // signals are sent.
    manager.setSingleStep(property, 0.5);
    manager.setSingleStep(property, 0.5);
    manager.setSingleStep(property, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(manager.singleStep(property), 0.5);
    manager.setSingleStep(property, -1.0);
    EXPECT_EQ(manager.singleStep(property), 0.0);
    EXPECT_EQ(stepChanged.count(), 2);
    // The step does not show, so the property's row need not change.
    EXPECT_EQ(propertyChanged.count(), 0);

    manager.setValue(property, 1.0 / 3.0);
    // Decimals are clamped to 0..13. At 0 decimals, 1/3 shows as 0.
    manager.setDecimals(property, 20);
    EXPECT_EQ(manager.decimals(property), 13);
    manager.setDecimals(property, -1);
    EXPECT_EQ(manager.decimals(property), 0);
    EXPECT_EQ(decimalsChanged.count(), 2);
    // The value and both decimal changes, which change the text.
    EXPECT_EQ(propertyChanged.count(), 3);
    EXPECT_EQ(property->valueText(), QStringLiteral("0"));
}

TEST(QtDoublePropertyManagerTest, IgnoresPropertiesOfOtherManagers)
{
    QtDoublePropertyManager manager;
    QtDoublePropertyManager other;
    QtProperty *const foreign = other.addProperty();
    QSignalSpy changed(&manager, &QtAbstractPropertyManager::propertyChanged);
    // Each setter returns without signalling when the property is not its own.
    manager.setValue(foreign, 2.0);
    manager.setRange(foreign, 1.0, 3.0);
    manager.setSingleStep(foreign, 1.0);
    manager.setDecimals(foreign, 1);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(other.value(foreign), 0.0);
    EXPECT_EQ(other.minimum(foreign), lowest);
    EXPECT_EQ(other.decimals(foreign), 3);
}

} // namespace
