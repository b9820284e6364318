/*
 * Checks the contrast helpers against the relative-luminance ratio of the WCAG standard.
 * contrastRatio must give the same value in either argument order for a set of named colour pairs,
 * within 0.005. readableTextColour must pick black on light fills and white on dark ones, and its
 * choice must reach kReadableContrast on every fill of a coarse RGB grid.
 */
#include "exercises/textcontrast.h"

#include <gtest/gtest.h>

namespace {

using exercises::contrastRatio;
using exercises::readableTextColour;

// name becomes the generated test's name; ratio is the expected value, whichever colour is first.
struct ContrastCase
{
    const char* name;
    QColor first;
    QColor second;
    double ratio;
};

class Contrast : public ::testing::TestWithParam<ContrastCase>
{
};

TEST_P(Contrast, IsTheRatioOfTheLighterToTheDarkerLuminanceEitherWayRound)
{
    const ContrastCase& c = GetParam();
    EXPECT_NEAR(contrastRatio(c.first, c.second), c.ratio, 0.005);
    EXPECT_NEAR(contrastRatio(c.second, c.first), c.ratio, 0.005);
}

// The faint grey is what a disabled box draws its text in on this desktop.
INSTANTIATE_TEST_SUITE_P(
    Colours, Contrast,
    ::testing::Values(ContrastCase{"BlackOnWhite", Qt::black, Qt::white, 21.0},
                      ContrastCase{"SameColour", QColor(255, 0, 0), QColor(255, 0, 0), 1.0},
                      ContrastCase{"WhiteOnRed", Qt::white, QColor(255, 0, 0), 4.0},
                      ContrastCase{"BlackOnRed", Qt::black, QColor(255, 0, 0), 5.25},
                      ContrastCase{"FaintGreyOnWhite", QColor(190, 190, 190), Qt::white, 1.86},
                      ContrastCase{"FaintGreyOnRed", QColor(190, 190, 190), QColor(255, 0, 0), 2.15},
                      ContrastCase{"MidGreyOnWhite", QColor(118, 118, 118), Qt::white, 4.54}),
    [](const auto& info) { return std::string(info.param.name); });

// The box fills, white and red, take black text; black and a dark blue take white.
TEST(ReadableTextColour, IsBlackOnTheBoxFillsAndWhiteOnDarkOnes)
{
    EXPECT_EQ(readableTextColour(Qt::white), QColor(Qt::black));
    EXPECT_EQ(readableTextColour(QColor(255, 0, 0)), QColor(Qt::black));
    EXPECT_EQ(readableTextColour(Qt::black), QColor(Qt::white));
    EXPECT_EQ(readableTextColour(QColor(0, 0, 192)), QColor(Qt::white));
}

// Steps of 17 give 16 values per channel, from 0 to 255 inclusive, so 4096 fills in all.
TEST(ReadableTextColour, ReadsOnEveryFill)
{
    for (int red = 0; red <= 255; red += 17)
        for (int green = 0; green <= 255; green += 17)
            for (int blue = 0; blue <= 255; blue += 17) {
                const QColor fill(red, green, blue);
                // ASSERT stops at the first failing fill and prints it as a name such as
                // "#ff0000".
                ASSERT_GE(contrastRatio(readableTextColour(fill), fill), exercises::kReadableContrast)
                    << fill.name().toStdString();
            }
}

} // namespace
