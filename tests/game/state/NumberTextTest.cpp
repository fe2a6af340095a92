#include "game/state/NumberText.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using game::state::NumberText;

TEST(NumberTextTest, IntegersAndDecimals) {
    struct IntCase {
        const char* text;
        std::optional<int> value;
    };
    const IntCase ints[] = {{"0", 0},
                            {" 42\n", 42},
                            {"+7", 7},
                            {"-13", -13},
                            {"2147483647", 2147483647},
                            {"2147483648", std::nullopt},
                            {"1.0", std::nullopt},
                            {"", std::nullopt},
                            {"12abc", std::nullopt},
                            {"+-3", std::nullopt},
                            {"0x10", std::nullopt}};
    for (const auto& c : ints)
        EXPECT_EQ(NumberText::parseInt(c.text), c.value) << '"' << c.text << '"';

    struct DecimalCase {
        const char* text;
        std::optional<float> value;
    };
    const DecimalCase decimals[] = {{"1.5", 1.5f},         {" 60 ", 60.0f},        {"-0.25", -0.25f},
                                    {"+2", 2.0f},          {"1,5", std::nullopt},  {"nan", std::nullopt},
                                    {"inf", std::nullopt}, {"1e40", std::nullopt}, {"", std::nullopt}};
    for (const auto& c : decimals)
        EXPECT_EQ(NumberText::parseDecimal(c.text), c.value) << '"' << c.text << '"';

    // What the game writes reads back, exponents included.
    EXPECT_EQ(NumberText::parseDecimal(NumberText::shortest(1e-5f)), 1e-5f);

    // Documents from outside: digits with at most one point, and nothing else.
    const DecimalCase plain[] = {{"45", 45.0f},          {" 30.5\t", 30.5f},      {"-0.25", -0.25f},
                                 {"+2", 2.0f},           {".5", 0.5f},             {"5.", 5.0f},
                                 {"1e2", std::nullopt},  {"1E-05", std::nullopt},  {"inf", std::nullopt},
                                 {"nan", std::nullopt},  {"-", std::nullopt},      {".", std::nullopt},
                                 {"1.2.3", std::nullopt}, {"+-1", std::nullopt},    {"0x1p3", std::nullopt},
                                 {"", std::nullopt},     {"1 2", std::nullopt},
                                 {"1000000000000000000000000000000000000000000", std::nullopt}};
    for (const auto& c : plain)
        EXPECT_EQ(NumberText::parsePlainDecimal(c.text), c.value) << '"' << c.text << '"';

    EXPECT_EQ(NumberText::shortest(1.5f), "1.5");
    EXPECT_EQ(NumberText::shortest(2.0f), "2");
    EXPECT_EQ(NumberText::shortest(1.1f), "1.1");
}

} // namespace
