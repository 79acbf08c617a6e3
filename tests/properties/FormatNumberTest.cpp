#include <FormatNumber.h>

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct FormatCase
{
    double value;
    bool general;
    int precision;
    const char *expected;
};

std::ostream &operator<<(std::ostream &out, const FormatCase &formatCase)
{
    return out << formatCase.value << (formatCase.general ? " g" : " f") << formatCase.precision;
}

class FormatNumberTest : public testing::TestWithParam<FormatCase>
{
};

TEST_P(FormatNumberTest, WritesTheNumber)
{
    const FormatCase &formatCase = GetParam();
    EXPECT_EQ(formatNumber(formatCase.value, formatCase.general, formatCase.precision),
              QString::fromUtf8(formatCase.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, FormatNumberTest,
    testing::Values(
        // Fixed form, as the panels show measures.
        FormatCase{3.0, false, 6, "3"}, FormatCase{7.0, false, 6, "7"},
        FormatCase{12.5, false, 6, "12.5"}, FormatCase{2.50, false, 6, "2.5"},
        FormatCase{-2.0, false, 6, "-2"}, FormatCase{0.64, false, 6, "0.64"},
        FormatCase{1.0 / 3.0, false, 6, "0.333333"}, FormatCase{20.736, false, 6, "20.736"},
        FormatCase{-0.3, false, 6, "-0.3"}, FormatCase{0.0, false, 6, "0"},
        // Only zeros left after rounding: no "-0".
        FormatCase{-0.0000001, false, 6, "0"}, FormatCase{0.0000004, false, 6, "0"},
        // Beyond the 32-bit range the whole-number test fails, the fraction still goes.
        FormatCase{1e12, false, 6, "1000000000000"}, FormatCase{2.9999999, false, 6, "3"},
        // General form: whole numbers without a point, exponents untouched.
        FormatCase{3.0, true, 15, "3"}, FormatCase{123456.75, true, 15, "123456.75"},
        FormatCase{1e-20, true, 15, "1e-20"}, FormatCase{1.5e20, true, 15, "1.5e+20"}));

} // namespace
