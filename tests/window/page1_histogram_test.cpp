/*
 * Checks how page 1 turns its two sample vectors into histogram counts and bars when Button2 is
 * clicked. Most tests put samples straight into the form, set Max, Min and Bin as text, click, and
 * compare counts and series points with values worked out here. One table of rows covers accepted
 * ranges and another covers failures, where the earlier counts and bars must stay. Other tests
 * generate their samples first, to show that the counts cover the samples in range and do not
 * build up over repeated clicks.
 */
#include "support/form_fixture.h"
#include "support/numbers.h"
#include "support/test_locale.h"

#include <QLocale>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using support::below;

// Bar j's centre written out again: j * Bin + Min + Bin / 2 in long double, rounded once.
double centre(const char* min, const char* bin, int j) {
    // Parsed as double and only then widened, so "0.1" stands for the double nearest a tenth;
    // parsing straight to long double would give slightly different centres. strtod skips leading
    // blanks and stops at trailing ones, so the row with padded texts works here too.
    const long double b = std::strtod(bin, nullptr);
    const long double m = std::strtod(min, nullptr);
    // With Min -2 and Bin 0.5, bar 0 is centred on 0 - 2 + 0.25 = -1.75 and bar 8 on 4 - 2 + 0.25
    // = 2.25.
    return static_cast<double>(j * b + m + b / 2);
}

using Bars = std::vector<std::pair<double, double>>;

// One accepted range: the three texts to type, the samples to place in the form, and the number of
// bars and the non-zero counts they must give.
struct RangeRow {
    const char* max;
    const char* min;
    const char* bin;
    std::vector<double> boxMuller;
    std::vector<double> randg;
    int bins;
    std::map<int, double> boxMullerCounts; // bins not named hold 0
    std::map<int, double> randgCounts;
};

// GoogleTest finds this overload through the type's namespace and uses it to name a failing row;
// otherwise it would print the raw bytes of the struct.
void PrintTo(const RangeRow& row, std::ostream* os) {
    *os << "Max '" << row.max << "' Min '" << row.min << "' Bin '" << row.bin << "'";
}

// Expands the sparse map into one count per bar: {{0, 1}, {9, 2}} with 10 bins gives 1, eight
// zeros and 2. A row that names a bin outside its own range makes at() throw instead of writing
// past the end, and 0 bins gives an empty vector.
std::vector<double> countsOf(const std::map<int, double>& nonzero, int bins) {
    std::vector<double> counts(static_cast<std::size_t>(bins), 0.0);
    for (const auto& [j, count] : nonzero) {
        counts.at(static_cast<std::size_t>(j)) = count;
    }
    return counts;
}

class Page1HistogramRangeTest : public FormTest, public ::testing::WithParamInterface<RangeRow> {};

TEST_P(Page1HistogramRangeTest, CountsBothSetsByOneRuleAndDrawsTheBars) {
    const RangeRow& row = GetParam();
    // The samples are placed directly, without a generate run, so each row can test exact edge
    // values such as the last double below Max.
    form->BoxMullerValues = row.boxMuller;
    form->RandgValues = row.randg;
    typeInto(form->Edit3, QString::fromLatin1(row.max));
    typeInto(form->Edit2, QString::fromLatin1(row.min));
    typeInto(form->Edit4, QString::fromLatin1(row.bin));
    click(form->Button2);
    // Stops here on an error, since the counts and bars would then belong to no run of this row.
    ASSERT_TRUE(reporter->errors.isEmpty())
        << reporter->errors.join(QStringLiteral("; ")).toStdString();

    const auto boxMullerCounts = countsOf(row.boxMullerCounts, row.bins);
    const auto randgCounts = countsOf(row.randgCounts, row.bins);
    EXPECT_EQ(form->BoxMullerCounts, boxMullerCounts);
    EXPECT_EQ(form->RandgCounts, randgCounts);
    Bars series1;
    Bars series3;
    // Both series get the same x values and differ only in height.
    for (int j = 0; j < row.bins; ++j) {
        const double x = centre(row.min, row.bin, j);
        series1.emplace_back(x, boxMullerCounts[static_cast<std::size_t>(j)]);
        series3.emplace_back(x, randgCounts[static_cast<std::size_t>(j)]);
    }
    EXPECT_EQ(pointsOf(*form->Series1), series1);
    EXPECT_EQ(pointsOf(*form->Series3), series3);
    EXPECT_EQ(form->BoxMullerValues, row.boxMuller) << "the samples are only read";
    EXPECT_EQ(form->RandgValues, row.randg);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, Page1HistogramRangeTest,
    ::testing::Values(
        // Start inputs, 40 bins. Min is in, Max is out and the last double below it is in,
        // for both sets. 0 and 1 fall one bin lower than in double arithmetic (the quotients
        // are 19.99999999999999889 and 29.99999999999999833).
        RangeRow{"2",
                 "-2",
                 "0.1",
                 {-2, 2, below(2), 0.05, 2.05, 1, 0},
                 {below(2), -2, 2, 0.05, -1.96, 0.05},
                 40,
                 {{0, 1}, {19, 1}, {20, 1}, {29, 1}, {39, 1}},
                 {{0, 2}, {20, 2}, {39, 1}}},
        RangeRow{"2",
                 "-2",
                 "0.5",
                 {2, 2.25, -2, below(2)},
                 {2, 2.25, -2, below(2)},
                 9,
                 {{0, 1}, {7, 1}},
                 {{0, 1}, {7, 1}}},
        RangeRow{" 2 ", "-2 ", " 0.5", {1.9}, {-1.9}, 9, {{7, 1}}, {{0, 1}}},
        RangeRow{"1",
                 "0",
                 "0.1",
                 {0, 0.3, 1, below(1), 0.95},
                 {1, below(1), 0},
                 10,
                 {{0, 1}, {2, 1}, {9, 2}},
                 {{0, 1}, {9, 1}}},
        // Max equal to Min: one bar at Min + Bin / 2, and no sample lies in [Min, Max).
        RangeRow{"1", "1", "0.5", {1, 1.2, below(1)}, {1}, 1, {}, {}},
        // Max below Min: one bar above -1, none in (-2, -1].
        RangeRow{"0", "0.5", "1", {0.5, 0.25, 0}, {0.5}, 1, {}, {}},
        RangeRow{"0", "1", "1", {0.5}, {0.5}, 0, {}, {}},
        RangeRow{"0", "1.5", "1", {1}, {1}, 0, {}, {}},
        // A negative Bin: bar 0 lies below Min, and of [Min, Max) it holds Min alone.
        RangeRow{"0.5", "0", "-1", {0, 0.25, below(0.5), 0.5}, {0.25, 0}, 1, {{0, 1}}, {{0, 1}}},
        // 2^32 + 5 wraps to 6 bins; samples far above them stay out.
        RangeRow{"4294967301",
                 "0",
                 "1",
                 {0, 2.5, 4294967298.5, 5.5, 6},
                 {4294967296.0, 1},
                 6,
                 {{0, 1}, {2, 1}, {5, 1}},
                 {{1, 1}}}));

using Page1HistogramTest = FormTest;

// The sample lies 2.05 above Min, and 2.05 / 0.1 truncates to 20, so it falls in the middle of bar
// 20 and not on an edge.
TEST_F(Page1HistogramTest, SampleOfFiveHundredthsIsDrawnInBinTwenty) {
    form->BoxMullerValues = {0.05};
    form->RandgValues = {0.05};
    click(form->Button2);
    ASSERT_EQ(form->Series1->count(), 40);
    ASSERT_EQ(form->Series3->count(), 40);
    for (int j = 0; j < 40; ++j) {
        const double height = j == 20 ? 1.0 : 0.0;
        EXPECT_EQ(form->Series1->yValue(j), height) << j;
        EXPECT_EQ(form->Series3->yValue(j), height) << j;
        // Side by side: both series have their bars at the same x.
        EXPECT_EQ(form->Series1->xValue(j), form->Series3->xValue(j)) << j;
    }
    // 20 * 0.1 - 2 + 0.05 in long double is 0.0500000000000001138, one rounding to double.
    EXPECT_EQ(form->Series1->xValue(20), 0x1.99999999999aap-5);
    // Gives the same centre in readable form; the exact check before it pins the last bit.
    EXPECT_NEAR(form->Series1->xValue(20), 0.05, 1e-15);
    // The outer centres are -1.95 and 1.95, yet the last one is a unit in the last place larger in
    // magnitude, because 39 steps of a Bin slightly above a tenth add up their excess.
    EXPECT_EQ(form->Series1->xValue(0), -0x1.f333333333333p+0);
    EXPECT_EQ(form->Series1->xValue(39), 0x1.f333333333334p+0);
}

TEST_F(Page1HistogramTest, BarsOfHalfWidthStandFromMinusOneSeventyFive) {
    typeInto(form->Edit4, QStringLiteral("0.5"));
    click(form->Button2);
    // There are no samples, so only the positions matter. The ninth bar is centred on 2.25, beyond
    // Max.
    const Bars expected = {{-1.75, 0}, {-1.25, 0}, {-0.75, 0}, {-0.25, 0}, {0.25, 0},
                           {0.75, 0},  {1.25, 0},  {1.75, 0},  {2.25, 0}};
    EXPECT_EQ(pointsOf(*form->Series1), expected);
    EXPECT_EQ(pointsOf(*form->Series3), expected);
}

TEST_F(Page1HistogramTest, BeforeAnyGenerateAndAfterCountZeroAllBarsAreZero) {
    // The order matters: the first pass needs a form that has not generated yet, and the second
    // empties the vectors by a run with Count 0 on the same form.
    for (const bool generated : {false, true}) {
        SCOPED_TRACE(generated ? "after Count 0" : "before Generate");
        if (generated) {
            form->UpDown1->setValue(0);
            click(form->Button1);
        }
        click(form->Button2);
        EXPECT_TRUE(reporter->errors.isEmpty());
        EXPECT_EQ(form->BoxMullerCounts, std::vector<double>(40, 0.0));
        EXPECT_EQ(form->RandgCounts, std::vector<double>(40, 0.0));
        const auto bars = pointsOf(*form->Series1);
        ASSERT_EQ(bars.size(), 40u);
        EXPECT_EQ(pointsOf(*form->Series3), bars);
        for (int j = 0; j < 40; ++j) {
            // Bars are drawn even where the count is 0, each at its normal centre.
            EXPECT_EQ(bars[static_cast<std::size_t>(j)],
                      std::make_pair(centre("-2", "0.1", j), 0.0));
        }
    }
}

TEST_F(Page1HistogramTest, NewRangeStartsFromZeroCounts) {
    form->BoxMullerValues = {-2, -1.95, 0.05};
    form->RandgValues = {-2, 0.05};
    click(form->Button2);
    // -2 and -1.95 share bin 0, so a count of 2 is there to be cleared by the next click.
    ASSERT_EQ(form->BoxMullerCounts[0], 2.0);
    // (10.5 - 5) / 1 gives six bins from 5: no sample reaches them, and the six elements
    // that the resize keeps are zeroed.
    typeInto(form->Edit3, QStringLiteral("10.5"));
    typeInto(form->Edit2, QStringLiteral("5"));
    typeInto(form->Edit4, QStringLiteral("1"));
    click(form->Button2);
    EXPECT_EQ(form->BoxMullerCounts, std::vector<double>(6, 0.0));
    EXPECT_EQ(form->RandgCounts, std::vector<double>(6, 0.0));
    // The last bar starts at 10 and is centred on 10.5, so it reaches past Max.
    const Bars expected = {{5.5, 0}, {6.5, 0}, {7.5, 0}, {8.5, 0}, {9.5, 0}, {10.5, 0}};
    EXPECT_EQ(pointsOf(*form->Series1), expected);
    EXPECT_EQ(pointsOf(*form->Series3), expected);
}

TEST_F(Page1HistogramTest, GeneratedSamplesInRangeAreAllCountedAndRepeatsGiveTheSameBars) {
    form->UpDown1->setValue(2000);
    click(form->Button1);
    const auto values = form->BoxMullerValues;
    const auto randg = form->RandgValues;
    click(form->Button2);
    // Counts by the half-open rule without any bins, so a sample lost or counted twice at a bin
    // edge would show up as a different total.
    const auto inRange = [](const std::vector<double>& samples) {
        double n = 0;
        for (const double v : samples) {
            n += (-2 <= v && v < 2) ? 1 : 0;
        }
        return n;
    };
    const auto total = [](const std::vector<double>& counts) {
        double n = 0;
        for (const double c : counts) {
            n += c;
        }
        return n;
    };
    // Counts are whole numbers held in doubles, so the sums are exact and can be compared for
    // equality.
    EXPECT_EQ(total(form->BoxMullerCounts), inRange(values));
    EXPECT_EQ(total(form->RandgCounts), inRange(randg));
    // The expected number is about 1909 of 2000; the limit of 1800 leaves wide room and mainly
    // guards against a comparison of two near-empty sets.
    EXPECT_GT(inRange(values), 1800.0); // about 95% of a standard normal lies in [-2, 2)
    const auto bars1 = pointsOf(*form->Series1);
    const auto bars3 = pointsOf(*form->Series3);
    // A second click on unchanged inputs must start its counts from zero, or each bar would
    // double.
    click(form->Button2);
    EXPECT_EQ(pointsOf(*form->Series1), bars1);
    EXPECT_EQ(pointsOf(*form->Series3), bars3);
    EXPECT_EQ(form->BoxMullerValues, values);
    EXPECT_EQ(form->RandgValues, randg);
    EXPECT_TRUE(reporter->errors.isEmpty());
}

TEST_F(Page1HistogramTest, CommaLocaleReadsTheBinWithComma) {
    const DefaultLocaleGuard comma(commaLocale());
    typeInto(form->Edit4, QStringLiteral("0,5"));
    click(form->Button2);
    // Read before the second click, so that the 9 belongs to the comma text alone.
    const int commaBars = form->Series1->count();
    typeInto(form->Edit4, QStringLiteral("0.5"));
    click(form->Button2);
    EXPECT_EQ(commaBars, 9);
    EXPECT_EQ(reporter->errors,
              QStringList{QStringLiteral("'0.5' is not a valid floating point value")});
}

// One refused set of inputs and the single message it must produce.
struct FailureRow {
    const char* max;
    const char* min;
    const char* bin;
    const char* error;
};

void PrintTo(const FailureRow& row, std::ostream* os) {
    *os << "Max '" << row.max << "' Min '" << row.min << "' Bin '" << row.bin << "'";
}

class Page1HistogramFailureTest : public FormTest,
                                  public ::testing::WithParamInterface<FailureRow> {};

// A good run first leaves 40 bars behind. The failing click must then change neither the counts
// nor the bars, whichever stage it fails at.
TEST_P(Page1HistogramFailureTest, ReportsTheErrorAndKeepsCountsAndBars) {
    form->BoxMullerValues = {-2, 0.05, 1.5};
    form->RandgValues = {0.05, below(2)};
    click(form->Button2);
    ASSERT_TRUE(reporter->errors.isEmpty());
    const auto counts = form->BoxMullerCounts;
    const auto randgCounts = form->RandgCounts;
    const auto bars1 = pointsOf(*form->Series1);
    const auto bars3 = pointsOf(*form->Series3);
    ASSERT_EQ(bars1.size(), 40u);

    form->Edit3->setText(QString::fromLatin1(GetParam().max));
    form->Edit2->setText(QString::fromLatin1(GetParam().min));
    form->Edit4->setText(QString::fromLatin1(GetParam().bin));
    // Different samples from those already counted, so a recount by the failing click would be
    // seen.
    form->BoxMullerValues = {0};
    click(form->Button2);
    EXPECT_EQ(reporter->errors, QStringList{QString::fromLatin1(GetParam().error)});
    EXPECT_EQ(form->BoxMullerCounts, counts);
    EXPECT_EQ(form->RandgCounts, randgCounts);
    EXPECT_EQ(pointsOf(*form->Series1), bars1);
    EXPECT_EQ(pointsOf(*form->Series3), bars3);
}

// 4 / 0 is a division by zero but 0 / 0 is an invalid operation, as is a quotient too large for an
// integer (1e600). A bin number below zero is a range error: -2 + 1 = -1 for Max 0 and Min 2, and
// 2147483648 + 1 wraps to a negative 32-bit value. In the last row the four bins are allowed, but
// bar 3 would be centred on 3e308 - 1.7e308 + 0.5e308 = 1.8e308, which no double can hold.
INSTANTIATE_TEST_SUITE_P(
    Inputs, Page1HistogramFailureTest,
    ::testing::Values(
        // The first bad text in the order Max, Min, Bin is named.
        FailureRow{"abc", "x", "0", "'abc' is not a valid floating point value"},
        FailureRow{"2", "x", "y", "'x' is not a valid floating point value"},
        FailureRow{"2", "-2", "", "'' is not a valid floating point value"},
        FailureRow{"2", "\t-2", "0.1", "'\t-2' is not a valid floating point value"},
        FailureRow{"2", "-2", "0,1", "'0,1' is not a valid floating point value"},
        FailureRow{"1e400", "x", "0.1", "Floating point overflow"},
        FailureRow{"2", "-2", "0", "Floating point division by zero"},
        FailureRow{"1", "1", "0", "Invalid floating point operation"},
        FailureRow{"1e300", "0", "1e-300", "Invalid floating point operation"},
        FailureRow{"0", "2", "1", "Range check error"},
        FailureRow{"2", "-2", "-0.1", "Range check error"},
        FailureRow{"2147483648", "0", "1", "Range check error"},
        // A million bins at most: the arrays and bars for more would take gigabytes.
        FailureRow{"1", "0", "1e-8",
                   "Too many bins (100000000); a histogram shows at most 1000000"},
        FailureRow{"1.7e308", "-1.7e308", "1e308", "Floating point overflow"}));

} // namespace
