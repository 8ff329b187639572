/*
 * Drives page 1's sample generation through the window's own edits and buttons, then checks what a
 * click leaves in the sample vectors, the memo, the two line series, the error reporter and
 * UniformState. Expected numbers come from a reference random source that replays the same draws,
 * so they are compared exactly. Both generators draw from one shared state, which makes the order
 * of calls part of the result. Rejected texts, a failure while drawing and a comma locale are
 * covered as well.
 */
#include "support/form_fixture.h"
#include "support/numbers.h"
#include "support/reference_random.h"
#include "support/test_locale.h"

#include <QLocale>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

using ReferenceSource = ReferenceRandom;

using support::twoDecimals;

using Page1GenerateTest = FormTest;

// Edit5 holds the mean and Edit6 the standard deviation. For each index the Box-Muller sample is
// drawn first and the polar one second; swapping them would change both columns, because each call
// starts from the state the other left.
TEST_F(Page1GenerateTest, ListsAndPlotsBothGeneratorsInDrawOrder) {
    form->UpDown1->setValue(5);
    typeInto(form->Edit5, QStringLiteral("3"));
    typeInto(form->Edit6, QStringLiteral("2"));
    click(form->Button1);

    ReferenceSource ref;
    QString expected = QStringLiteral("Box-Mul\tRandg\r\n");
    ASSERT_EQ(form->BoxMullerValues.size(), 5u);
    ASSERT_EQ(form->RandgValues.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        // Scaled in long double and rounded to double once; an extra rounding midway could change
        // the last bit and fail the exact comparison.
        const double bm =
            static_cast<double>(static_cast<long double>(ref.boxMullerFirst()) * 2 + 3);
        const double rg = static_cast<double>(ref.polar(3, 2));
        EXPECT_EQ(form->BoxMullerValues[i], bm) << i;
        EXPECT_EQ(form->RandgValues[i], rg) << i;
        expected += QString::fromStdString(twoDecimals(bm) + "\t" + twoDecimals(rg) + "\r\n");
    }
    // Equal end states show that the same number of draws was consumed, including the pairs the
    // polar method rejected.
    EXPECT_EQ(UniformState, ref.state);
    EXPECT_EQ(form->Memo1->text(), expected);
    EXPECT_TRUE(reporter->errors.isEmpty());

    const auto line1 = pointsOf(*form->LineSeries1);
    const auto line3 = pointsOf(*form->LineSeries3);
    ASSERT_EQ(line1.size(), 5u);
    ASSERT_EQ(line3.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(line1[i], std::make_pair(static_cast<double>(i), form->BoxMullerValues[i]));
        EXPECT_EQ(line3[i], std::make_pair(static_cast<double>(i), form->RandgValues[i]));
    }
}

TEST_F(Page1GenerateTest, SecondRunStartsAgainAtXZero) {
    click(form->Button1);
    click(form->Button1);
    // If the second run appended, there would be twenty points. Eleven memo lines are the header
    // and ten rows.
    ASSERT_EQ(form->LineSeries1->count(), 10);
    EXPECT_EQ(form->LineSeries1->xValue(0), 0.0);
    EXPECT_EQ(form->LineSeries3->xValue(9), 9.0);
    EXPECT_EQ(form->Memo1->lines().size(), 11);
}

TEST_F(Page1GenerateTest, CountZeroShowsTheHeaderAlone) {
    // A full run comes first so that the empty run has rows, points and samples to remove.
    click(form->Button1);
    form->UpDown1->setValue(0);
    click(form->Button1);
    EXPECT_EQ(form->Memo1->text(), QStringLiteral("Box-Mul\tRandg\r\n"));
    EXPECT_EQ(form->LineSeries1->count(), 0);
    EXPECT_EQ(form->LineSeries3->count(), 0);
    EXPECT_TRUE(form->BoxMullerValues.empty());
    EXPECT_TRUE(form->RandgValues.empty());
}

TEST_F(Page1GenerateTest, StdDevZeroGivesTheMeanFromBothGenerators) {
    typeInto(form->Edit6, QStringLiteral("0"));
    click(form->Button1);
    for (std::size_t i = 0; i < 10; ++i) {
        // The mean is still 0. EXPECT_EQ takes -0.0 as equal to 0.0, so a minus sign could only
        // show up in the text check.
        EXPECT_EQ(form->BoxMullerValues[i], 0.0);
        EXPECT_EQ(form->RandgValues[i], 0.0);
        EXPECT_EQ(form->Memo1->lines()[static_cast<int>(i) + 1], QStringLiteral("0.00\t0.00"));
    }
}

TEST_F(Page1GenerateTest, NegativeStdDevMirrorsTheSamplesAboutTheMean) {
    click(form->Button1);
    const auto up = form->BoxMullerValues;
    const auto upRandg = form->RandgValues;
    // Rewinding the state repeats the same draws. With mean 0 the mirrored sample is the exact
    // negation, so no tolerance is needed.
    UniformState = 0;
    typeInto(form->Edit6, QStringLiteral("-1"));
    click(form->Button1);
    for (std::size_t i = 0; i < up.size(); ++i) {
        EXPECT_EQ(form->BoxMullerValues[i], -up[i]);
        EXPECT_EQ(form->RandgValues[i], -upRandg[i]);
    }
}

struct BadInput {
    const char* mean;
    const char* stddev;
    const char* error;
};

class Page1BadInputTest : public FormTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(Page1BadInputTest, ReportsTheErrorAndKeepsThePreviousSamples) {
    click(form->Button1);
    const auto previous = form->BoxMullerValues;
    const auto previousRandg = form->RandgValues;
    // Taken after the good run: finding it unchanged at the end shows that both texts are parsed
    // before the first draw.
    const std::uint32_t state = UniformState;
    form->Edit5->setText(QString::fromLatin1(GetParam().mean));
    form->Edit6->setText(QString::fromLatin1(GetParam().stddev));
    click(form->Button1);
    EXPECT_EQ(reporter->errors, QStringList{QString::fromLatin1(GetParam().error)});
    // The old output is cleared even though the input is refused; only the sample vectors survive.
    EXPECT_TRUE(form->Memo1->text().isEmpty());
    EXPECT_EQ(form->LineSeries1->count(), 0);
    EXPECT_EQ(form->LineSeries3->count(), 0);
    EXPECT_EQ(form->BoxMullerValues, previous);
    EXPECT_EQ(form->RandgValues, previousRandg);
    EXPECT_EQ(UniformState, state);
}

// With two bad texts the mean is named, 'x' before 'y'. A number too large for a double has its
// own message, whereas inf, a leading tab and a decimal comma are reported as no number.
INSTANTIATE_TEST_SUITE_P(
    Texts, Page1BadInputTest,
    ::testing::Values(BadInput{"abc", "1", "'abc' is not a valid floating point value"},
                      BadInput{"", "1", "'' is not a valid floating point value"},
                      BadInput{"0", "1,5", "'1,5' is not a valid floating point value"},
                      BadInput{"x", "y", "'x' is not a valid floating point value"},
                      BadInput{"0", "\t1", "'\t1' is not a valid floating point value"},
                      BadInput{"1e400", "1", "Floating point overflow"},
                      BadInput{"0", "inf", "'inf' is not a valid floating point value"}));

TEST_F(Page1GenerateTest, BoxMullerFailureStopsTheCommandAndKeepsOldElements) {
    // Within a run every Box-Muller call after the first follows a polar call, and the polar
    // method always rejects the pair around the zero draw, so only the first sample can meet
    // u1 = 0: start from the state just before the draw that yields 0.
    std::uint32_t inverse = 1; // of 134775813 modulo 2^32, by Newton's iteration
    // The guess 1 is right modulo 2 for an odd multiplier, and each step doubles the number of
    // correct low bits: 1, 2, 4, 8, 16, 32. Unsigned wrap-around supplies the modulus.
    for (int i = 0; i < 5; ++i) {
        inverse *= 2u - 134775813u * inverse;
    }
    // One draw maps the state s to s * 134775813 + 1, so the state that leads to 0 is -1 times the
    // inverse.
    const std::uint32_t beforeZero = (0u - 1u) * inverse;
    ASSERT_EQ(beforeZero * 134775813u + 1u, 0u);

    form->UpDown1->setValue(3);
    click(form->Button1); // an earlier run, whose samples the failed run keeps
    const auto oldValues = form->BoxMullerValues;
    const auto oldRandg = form->RandgValues;
    form->UpDown1->setValue(5);
    UniformState = beforeZero;
    click(form->Button1);
    EXPECT_EQ(reporter->errors, QStringList{QStringLiteral("Floating point division by zero")});
    // The first draw moves the state to 0 and the second to 0 * 134775813 + 1 = 1.
    EXPECT_EQ(UniformState, 1u) << "both draws of the failed call are consumed";
    EXPECT_TRUE(form->Memo1->text().isEmpty());
    EXPECT_EQ(form->LineSeries1->count(), 0);
    EXPECT_EQ(form->LineSeries3->count(), 0);
    // The resize from three to five keeps the old samples and appends zeros; the failure came
    // before index 0 was written.
    const std::vector<double> kept = {oldValues[0], oldValues[1], oldValues[2], 0, 0};
    const std::vector<double> keptRandg = {oldRandg[0], oldRandg[1], oldRandg[2], 0, 0};
    EXPECT_EQ(form->BoxMullerValues, kept);
    EXPECT_EQ(form->RandgValues, keptRandg);
}

TEST_F(Page1GenerateTest, CommaLocaleFormatsAndParsesWithComma) {
    {
        // The guard lives only inside this block, so the checks below read text that was formatted
        // while the comma locale was in force.
        const DefaultLocaleGuard comma(commaLocale());
        typeInto(form->Edit5, QStringLiteral("0,5"));
        typeInto(form->Edit6, QStringLiteral("0"));
        click(form->Button1);
    }
    EXPECT_TRUE(reporter->errors.isEmpty());
    EXPECT_EQ(form->Memo1->lines().value(1), QStringLiteral("0,50\t0,50"));
}

} // namespace
