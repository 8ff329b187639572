/*
 * Checks the window's page-2 Generate command against an independent reference. A test fills the
 * edit boxes, sets the sample count and presses the button; refRun then repeats the same random
 * draws, classifies both samples of each index and gathers the expected points, memo texts and
 * extremes. refScan walks the grid between those extremes to predict the boundary marks, and
 * refFooter builds the error-rate lines. The window and the reference agree only when both start
 * from the same generator state, so UniformState is part of what a test must set up or carry over.
 * The failure tests use the same reference to show how far a run got and what remains of the
 * previous one.
 */
#include "support/form_fixture.h"
#include "support/numbers.h"
#include "support/reference_random.h"
#include "support/test_locale.h"

#include <QLocale>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Everything a page-2 run should produce, computed again from the formulas without the code
// under test: the polar method, the correlated pair, the discriminant and the rules for
// classifying, listing and plotting.

struct RefClass {
    // sx and sy are standard deviations, not the variances the edit boxes hold; rho is the
    // correlation, not the covariance.
    double mx, my, sx, sy, rho;
};

// Reads in long double so that a variance such as 2.64e-309, below the normal double range, keeps
// its precision until the square root is taken.
long double number(const char* text) {
    return std::strtold(text, nullptr);
}

// Takes the texts of the edit boxes: means, variances, covariance. Variances 0.1 and 0.1 with
// covariance 0.2 give rho = 0.2 / 0.1 = 2, which is not rejected here; refSample then takes the
// root of 1 - 4 and yields NaN for Y.
RefClass refClass(const char* mx, const char* my, const char* vx, const char* vy, const char* cov) {
    RefClass c{};
    c.mx = static_cast<double>(number(mx));
    c.my = static_cast<double>(number(my));
    c.sx = static_cast<double>(std::sqrt(number(vx)));
    c.sy = static_cast<double>(std::sqrt(number(vy)));
    // The product is formed in long double, so two tiny deviations do not underflow in the
    // divisor.
    c.rho = static_cast<double>(number(cov) / (static_cast<long double>(c.sx) * c.sy));
    return c;
}

// A stored double, or nothing when the value does not fit (the overflow error).
std::optional<double> stored(long double v) {
    // DBL_MAX is 2^1024 - 2^971, so adding 2^970 gives the midpoint to 2^1024. From there on
    // rounding to double would give infinity; anything below still rounds to a finite value.
    if (std::fabs(v) >= static_cast<long double>(DBL_MAX) + 0x1p970L) {
        return std::nullopt;
    }
    // A value between DBL_MAX and the midpoint becomes DBL_MAX, whatever the rounding of the
    // conversion.
    return static_cast<double>(
        std::clamp(v, -static_cast<long double>(DBL_MAX), static_cast<long double>(DBL_MAX)));
}

// The logarithm of prior times the bivariate normal density, worked out in long double and
// narrowed only at the end, so intermediate squares may exceed the double range. For the default
// class 1 at its mean with prior 0.5, det is 0.01 and q is 0, giving -0.693 - 1.838 + 2.303 =
// -0.228.
std::optional<double> refG(const RefClass& c, double x, double y, double prior) {
    const long double sx = c.sx, sy = c.sy, r = c.rho;
    const long double dx = static_cast<long double>(x) - c.mx;
    const long double dy = static_cast<long double>(y) - c.my;
    // The determinant of the covariance matrix. It is 0 for rho of 1 or -1 and negative beyond, so
    // the formula needs a correlation strictly between them.
    const long double det = (sx * sx) * (sy * sy) * (1 - r * r);
    const long double q =
        -(((sy * sy) * (dx * dx) - 2 * r * sx * sy * dx * dy) + (sx * sx) * (dy * dy)) / (2 * det);
    return stored(q + std::log(static_cast<long double>(prior)) - std::log(6.283185307179586477L) -
                  0.5L * std::log(det));
}

using RefSource = ReferenceRandom;

// Turns two independent standard normals into a correlated pair: z1 enters both coordinates, and
// its share r in Y gives the covariance r * sx * sy. X does not depend on the root, so it stays
// valid even when the correlation is out of range and Y is NaN.
SamplePoint refSample(const RefClass& c, double z1, double z2) {
    const long double sx = c.sx, sy = c.sy, r = c.rho;
    return {static_cast<double>(sx * z1 + c.mx),
            static_cast<double>(std::sqrt(1 - r * r) * sy * z2 + (r * sy * z1 + c.my))};
}

using support::twoDecimals;

// The expected outcome of one run. After a failure, x1 and x2 still include the failing index,
// while the memos end before it.
struct RefRun {
    std::vector<SamplePoint> x1, x2;
    Points correct1, correct2, wrong1, wrong2; // in append order
    std::string memo2, memo3;
    // The extremes start crossed, so the first sample replaces them. With no samples they stay
    // crossed, and the scan then visits the single point (1.7e308, 1.7e308).
    double minX = 1.7e308, maxX = -1.7e308, minY = 1.7e308, maxY = -1.7e308;
    // The generator state after the last draw, to compare with UniformState.
    std::uint32_t state = 0;
    // Index whose class-2 classification overflowed, or -1.
    int failedAt = -1;
};

// Runs n indexes from a newly made source. Each index draws four normals, makes both samples,
// widens the extremes and only then classifies, class 1 before class 2. A tie counts as correct
// for the sample's own class, which is why identical classes produce no errors.
RefRun refRun(const RefClass& c1, const RefClass& c2, double p1, double p2, int n) {
    RefRun run;
    RefSource source;
    for (int i = 0; i < n; ++i) {
        // The order of the draws matters: declarators are evaluated left to right, whereas two
        // calls to normal() as arguments of one function call would have no fixed order.
        const double z1 = source.normal(), z2 = source.normal();
        const double z3 = source.normal(), z4 = source.normal();
        const SamplePoint s1 = refSample(c1, z1, z2);
        const SamplePoint s2 = refSample(c2, z3, z4);
        run.x1.push_back(s1);
        run.x2.push_back(s2);
        run.minX = std::min({run.minX, s1.X, s2.X});
        run.maxX = std::max({run.maxX, s1.X, s2.X});
        run.minY = std::min({run.minY, s1.Y, s2.Y});
        run.maxY = std::max({run.maxY, s1.Y, s2.Y});
        const auto a1 = refG(c1, s1.X, s1.Y, p1), a2 = refG(c2, s1.X, s1.Y, p2);
        EXPECT_TRUE(a1 && a2) << "the reference runs only class-2 failures";
        (*a1 >= *a2 ? run.correct1 : run.wrong1).emplace_back(s1.X, s1.Y);
        const auto b2 = refG(c2, s2.X, s2.Y, p2), b1 = refG(c1, s2.X, s2.Y, p1);
        // The class-1 point of this index is already recorded, so a failure at index k leaves k +
        // 1 points of class 1 and k of class 2.
        if (!b2 || !b1) {
            run.failedAt = i;
            break;
        }
        (*b2 >= *b1 ? run.correct2 : run.wrong2).emplace_back(s2.X, s2.Y);
        run.memo2 += twoDecimals(s1.X) + "," + twoDecimals(s1.Y) + "\r\n";
        run.memo3 += twoDecimals(s2.X) + "," + twoDecimals(s2.Y) + "\r\n";
    }
    run.state = source.state;
    return run;
}

struct RefScan {
    Points marks;
    std::size_t visited = 0;
    bool failed = false;
};

// The grid by repeated addition of (max - min) / 300, g2 before g1 at every point; stops at a
// discriminant that leaves the double range.
RefScan refScan(const RefClass& c1, const RefClass& c2, double p1, double p2, double minX,
                double maxX, double minY, double maxY) {
    // The subtraction needs long double: with the crossed extremes of an empty run it is -3.4e308,
    // outside the double range, and the step becomes about -1.13e306.
    const double stepX = static_cast<double>((static_cast<long double>(maxX) - minX) / 300);
    const double stepY = static_cast<double>((static_cast<long double>(maxY) - minY) / 300);
    RefScan scan;
    double x = minX;
    // Testing the bound after the body guarantees one visit even when min lies above max. The
    // extremes must not be equal, as a step of 0 would never pass the bound.
    do {
        double y = minY;
        do {
            ++scan.visited;
            const auto g2 = refG(c2, x, y, p2);
            // g1 is evaluated only when g2 succeeded, so an empty g1 stands for a failure of
            // either one.
            const auto g1 = g2 ? refG(c1, x, y, p1) : std::nullopt;
            if (!g1) {
                scan.failed = true;
                return scan;
            }
            if (std::fabs(static_cast<long double>(*g2) - *g1) < 0.05L) {
                scan.marks.emplace_back(x, y);
            }
            // Each sum is rounded back to double, so rounding errors build up along the axis.
            // Computing minY + k * stepY instead would give slightly different points and break
            // the exact comparison.
            y = static_cast<double>(static_cast<long double>(y) + stepY);
        } while (y <= maxY);
        x = static_cast<double>(static_cast<long double>(x) + stepX);
    } while (x <= maxX);
    return scan;
}

// Scans the rectangle spanned by the samples of both classes in the given run.
RefScan refScan(const RefClass& c1, const RefClass& c2, double p1, double p2, const RefRun& run) {
    return refScan(c1, c2, p1, p2, run.minX, run.maxX, run.minY, run.maxY);
}

// Gives the three footer lines; n must be positive. With 3 and 4 wrong out of 300 the rates are
// 1.00%, 1.33% and, for 7 out of 600, 1.17%.
QStringList refFooter(int wrong1, int wrong2, int n) {
    const auto line = [](int count, int samples, const char* text) {
        char rate[64];
        std::snprintf(rate, sizeof rate, "%.2Lf%%", 100.0L * count / samples);
        return QString::number(count) + QString::fromLatin1(text) + QString::fromLatin1(rate);
    };
    return {line(wrong1, n, " Items uncorrectly classified from X1! Classification error rate:"),
            line(wrong2, n, " Items uncorrectly classified from X2! Classification error rate:"),
            line(wrong1 + wrong2, 2 * n,
                 " Items uncorrectly classified in total! Classification error rate:")};
}

// The series hold points in ascending x, equal x in the order appended.
Points inXOrder(Points points) {
    // The sort must be stable, since points with equal x keep the order in which they were
    // appended.
    std::stable_sort(points.begin(), points.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return points;
}

// These match the values the window starts with, so a test that leaves the edit boxes alone
// compares against Default1 and Default2 with priors of 0.5.
const RefClass Default1 = refClass("0", "0", "0.1", "0.1", "0");
const RefClass Default2 = refClass("1", "1", "0.1", "0.1", "0");

// refRun always begins with a new source, so a test that has already generated must set
// UniformState to 0 before a run it wants to compare in full.
class Page2GenerateTest : public FormTest {
protected:
    // Continues from the current UniformState; the state is not reset here.
    void generate(int n) {
        form->UpDown2->setValue(n);
        click(form->Button3);
    }
    // Dereferences all four sample series, so none of them may have been removed from the chart.
    void expectSeries(const RefRun& ref) {
        EXPECT_EQ(pointsOf(*form->csrX1), inXOrder(ref.correct1));
        EXPECT_EQ(pointsOf(*form->csrX2), inXOrder(ref.correct2));
        EXPECT_EQ(pointsOf(*form->csrX1_un), inXOrder(ref.wrong1));
        EXPECT_EQ(pointsOf(*form->csrX2_un), inXOrder(ref.wrong2));
    }
};

// Small runs take the plain loop; large ones make the samples and the boundary on several
// threads, which must not change a bit.
class Page2SizeTest : public Page2GenerateTest, public ::testing::WithParamInterface<int> {};

TEST_P(Page2SizeTest, DrawsClassifiesListsAndPlotsBothClasses) {
    const int n = GetParam();
    generate(n);
    EXPECT_TRUE(reporter->errors.isEmpty())
        << reporter->errors.join(QLatin1Char('|')).toStdString();
    const RefRun ref = refRun(Default1, Default2, 0.5, 0.5, n);
    // Without misclassified samples in both classes, the comparison of the two error series would
    // only match empty against empty.
    ASSERT_FALSE(ref.wrong1.empty());
    ASSERT_FALSE(ref.wrong2.empty());
    // The run must consume exactly as many random numbers as the plain loop, however the work is
    // split, or the next run would draw different samples.
    EXPECT_EQ(UniformState, ref.state);
    EXPECT_EQ(form->X1Samples, ref.x1);
    EXPECT_EQ(form->X2Samples, ref.x2);
    EXPECT_EQ(form->Memo2->text().toStdString(), ref.memo2);
    EXPECT_EQ(form->Memo3->text().toStdString(), ref.memo3);
    expectSeries(ref);

    const RefScan scan = refScan(Default1, Default2, 0.5, 0.5, ref);
    ASSERT_FALSE(scan.failed);
    ASSERT_GT(scan.marks.size(), 100u);
    EXPECT_EQ(pointsOf(*form->csrBoundary), inXOrder(scan.marks));
    // The band along x + y = 1 where the default discriminants differ by less than 0.05.
    for (const auto& [x, y] : scan.marks) {
        // The default discriminants differ by 10 * (1 - x - y), so a difference under 0.05 means x
        // + y is within 0.005 of 1. The extra 0.0001 leaves room for rounding.
        EXPECT_LT(std::fabs(x + y - 1), 0.0051);
    }
    EXPECT_EQ(form->Chart3->Foot().lines(), refFooter(static_cast<int>(ref.wrong1.size()),
                                                      static_cast<int>(ref.wrong2.size()), n));
}

// The sizes serve every test of the suite, including ALaterFailureKeepsThePointsPlottedBeforeIt
// further down.
INSTANTIATE_TEST_SUITE_P(Sizes, Page2SizeTest, ::testing::Values(300, 10000));

TEST_F(Page2GenerateTest, SmallRunFooterReadsAsWritten) {
    generate(3);
    EXPECT_TRUE(reporter->errors.isEmpty())
        << reporter->errors.join(QLatin1Char('|')).toStdString();
    const RefRun ref = refRun(Default1, Default2, 0.5, 0.5, 3);
    ASSERT_TRUE(ref.wrong1.empty() && ref.wrong2.empty());
    // The lines are spelled out here instead of taken from refFooter, so the wording is checked
    // independently of the helper.
    EXPECT_EQ(form->Chart3->Foot().lines(),
              (QStringList{QStringLiteral("0 Items uncorrectly classified from X1! "
                                          "Classification error rate:0.00%"),
                           QStringLiteral("0 Items uncorrectly classified from X2! "
                                          "Classification error rate:0.00%"),
                           QStringLiteral("0 Items uncorrectly classified in total! "
                                          "Classification error rate:0.00%")}));
}

TEST_F(Page2GenerateTest, ASecondRunReplacesEverything) {
    generate(50);
    generate(3);
    RefSource skip;
    for (int i = 0; i < 4 * 50; ++i) {
        skip.normal();
    }
    // Returns the generator to the start that refRun uses, so that this last run can be compared
    // sample by sample.
    UniformState = 0;
    generate(3);
    const RefRun ref = refRun(Default1, Default2, 0.5, 0.5, 3);
    // Three lines, not 56: each run replaces the list of the one before.
    EXPECT_EQ(form->Memo2->lines().size(), 3);
    EXPECT_EQ(form->Memo3->text().toStdString(), ref.memo3);
    EXPECT_EQ(form->X1Samples.size(), 3u);
    EXPECT_EQ(form->csrX1->count() + form->csrX1_un->count(), 3);
    expectSeries(ref);
}

// With equal means, variances and priors both discriminants are the same number at each point, so
// this test depends on ties going to the sample's own class.
TEST_F(Page2GenerateTest, EqualClassesClassifyEverySampleCorrectly) {
    typeInto(form->mu2X, QStringLiteral("0"));
    typeInto(form->mu2Y, QStringLiteral("0"));
    generate(400);
    EXPECT_TRUE(reporter->errors.isEmpty())
        << reporter->errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(form->csrX1->count(), 400);
    EXPECT_EQ(form->csrX2->count(), 400);
    EXPECT_EQ(form->csrX1_un->count(), 0);
    EXPECT_EQ(form->csrX2_un->count(), 0);
    // Equal discriminants everywhere: every grid point is marked.
    const RefRun ref = refRun(Default1, Default1, 0.5, 0.5, 400);
    const RefScan scan = refScan(Default1, Default1, 0.5, 0.5, ref);
    // Each axis has at least 300 values; whether a 301st fits depends on the accumulated rounding
    // at the upper bound, so the exact count comes from the scan.
    EXPECT_GE(scan.visited, 300u * 300u);
    EXPECT_EQ(scan.marks.size(), scan.visited);
    EXPECT_EQ(static_cast<std::size_t>(form->csrBoundary->count()), scan.visited);
    // No sorting is needed, as the scan itself appends in ascending x.
    EXPECT_EQ(pointsOf(*form->csrBoundary), scan.marks);
    EXPECT_EQ(form->Chart3->Foot().lines(), refFooter(0, 0, 400));
}

TEST_F(Page2GenerateTest, NoSamplesOverflowAtTheOneGridPointAndKeepTheFooter) {
    generate(20);
    ASSERT_GT(form->csrBoundary->count(), 0);
    const QStringList footer = form->Chart3->Foot().lines();
    // The lone grid point lies at 1.7e308 on both axes, where the squared distance to either
    // default mean is far beyond the double range.
    generate(0);
    EXPECT_EQ(reporter->errors, QStringList{QStringLiteral("Floating point overflow")});
    EXPECT_TRUE(form->X1Samples.empty());
    EXPECT_TRUE(form->X2Samples.empty());
    for (TChartSeries* s : {form->csrX1.data(), form->csrX2.data(), form->csrX1_un.data(),
                            form->csrX2_un.data(), form->csrBoundary.data()}) {
        EXPECT_EQ(s->count(), 0) << s->title().toStdString();
    }
    EXPECT_TRUE(form->Memo2->text().isEmpty());
    EXPECT_TRUE(form->Memo3->text().isEmpty());
    EXPECT_EQ(form->Chart3->Foot().lines(), footer);
}

TEST_F(Page2GenerateTest, NoSamplesWithFiniteDiscriminantsFailOnTheFirstRate) {
    // Both classes centred on the one grid point (1.7e308, 1.7e308): it is marked, the
    // footer's lines are removed and 0 / 0 fails.
    for (QLineEdit* e : {form->mu1X, form->mu1Y, form->mu2X, form->mu2Y}) {
        e->setText(QStringLiteral("1.7e308"));
    }
    generate(0);
    EXPECT_EQ(reporter->errors, QStringList{QStringLiteral("Invalid floating point operation")});
    // At the common mean both quadratic terms are 0 and the discriminants are equal, so the
    // difference of 0 is under 0.05 and the point is marked before the footer is touched.
    EXPECT_EQ(pointsOf(*form->csrBoundary), (Points{{1.7e308, 1.7e308}}));
    EXPECT_TRUE(form->Chart3->Foot().lines().isEmpty());
}

TEST_F(Page2GenerateTest, AScanFailureKeepsItsMarksAndTheFooter) {
    // Class 1 so narrow (variance 2.64e-309) that its discriminant overflows farther than
    // about sqrt(0.95) from the origin: the samples stay inside, the grid's corners do not.
    // A previous run whose marks the failed scan removes and whose footer it keeps.
    generate(20);
    // There must be old marks, or their removal by the failed scan would go unnoticed.
    ASSERT_GT(form->csrBoundary->count(), 0);
    for (QLineEdit* e : {form->S1_11, form->S1_22}) {
        e->setText(QStringLiteral("2.64e-309"));
    }
    form->mu2X->setText(QStringLiteral("0"));
    form->mu2Y->setText(QStringLiteral("0"));
    const QStringList footer = form->Chart3->Foot().lines();
    // The first run has moved the generator on; refRun below expects the draws from the start.
    UniformState = 0;
    generate(20);
    const RefClass c1 = refClass("0", "0", "2.64e-309", "2.64e-309", "0");
    const RefClass c2 = refClass("0", "0", "0.1", "0.1", "0");
    const RefRun ref = refRun(c1, c2, 0.5, 0.5, 20);
    ASSERT_EQ(ref.failedAt, -1) << "the samples must classify";
    const RefScan scan = refScan(c1, c2, 0.5, 0.5, ref);
    ASSERT_TRUE(scan.failed);
    EXPECT_EQ(reporter->errors, QStringList{QStringLiteral("Floating point overflow")});
    EXPECT_EQ(form->Memo2->text().toStdString(), ref.memo2);
    EXPECT_EQ(pointsOf(*form->csrBoundary), inXOrder(scan.marks));
    EXPECT_EQ(form->Chart3->Foot().lines(), footer);
}

TEST_F(Page2GenerateTest, CommaLocaleListsWithCommas) {
    const DefaultLocaleGuard comma(commaLocale());
    // The texts of a window built under the C locale have a full stop, no number here.
    for (QLineEdit* edit : form->Panel4->findChildren<QLineEdit*>()) {
        edit->setText(edit->text().replace(QLatin1Char('.'), QLatin1Char(',')));
    }
    generate(2);
    EXPECT_TRUE(reporter->errors.isEmpty())
        << reporter->errors.join(QLatin1Char('|')).toStdString();
    const RefRun ref = refRun(Default1, Default2, 0.5, 0.5, 2);
    // Only the decimal signs change, as the coordinates are already separated by a comma:
    // 0.12,-0.30 becomes 0,12,-0,30.
    std::string expected = ref.memo2;
    std::replace(expected.begin(), expected.end(), '.', ',');
    EXPECT_EQ(form->Memo2->text().toStdString(), expected);
}

TEST_F(Page2GenerateTest, ADeletedSeriesIsNoLongerWritten) {
    form->Chart3->removeSeries(form->csrX1);
    ASSERT_TRUE(form->csrX1.isNull());
    generate(100);
    EXPECT_TRUE(reporter->errors.isEmpty())
        << reporter->errors.join(QLatin1Char('|')).toStdString();
    const RefRun ref = refRun(Default1, Default2, 0.5, 0.5, 100);
    // csrX1 is gone, so expectSeries cannot be used and the remaining series are compared one by
    // one.
    EXPECT_EQ(pointsOf(*form->csrX2), inXOrder(ref.correct2));
    EXPECT_EQ(pointsOf(*form->csrX1_un), inXOrder(ref.wrong1));
    EXPECT_EQ(form->Memo2->text().toStdString(), ref.memo2);
    EXPECT_EQ(form->Chart3->Foot().lines().size(), 3);
    // and the boundary series too
    form->Chart3->removeSeries(form->csrBoundary);
    generate(100);
    EXPECT_TRUE(reporter->errors.isEmpty())
        << reporter->errors.join(QLatin1Char('|')).toStdString();
    // This run continues from the state the previous one left, so only the absence of errors and
    // the number of footer lines are checked.
    EXPECT_EQ(form->Chart3->Foot().lines().size(), 3);
}

// Failures inside the sample loop: the model is stored, the arrays have their new length and
// the series were emptied, while the memos keep the previous run.
struct LoopFailure {
    const char* what;
    // Pairs of an edit box's object name and the text to put into it before the failing run.
    std::vector<std::pair<const char*, const char*>> texts;
    const char* error;
    // How much of index 0 the failed run wrote: class-1 X only, the class-1 sample, or both
    // samples.
    enum { X1Only, Sample1, Sample1AndX2, BothSamples } written;
};

// The sizes of the run before and of the failing run: small, and large enough for threads.
struct RunSizes {
    // Must be at least 2 and less than failing: the test expects element before - 1 to be
    // untouched although index 0 is rewritten, and element failing - 1 to be new.
    int before;
    int failing;
};

class Page2LoopFailureTest
    : public Page2GenerateTest,
      public ::testing::WithParamInterface<std::tuple<LoopFailure, RunSizes>> {};

TEST_P(Page2LoopFailureTest, StopsAtTheFirstSampleKeepingThePreviousMemos) {
    const LoopFailure& row = std::get<0>(GetParam());
    const RunSizes sizes = std::get<1>(GetParam());
    const auto before = static_cast<std::size_t>(sizes.before);
    const auto failing = static_cast<std::size_t>(sizes.failing);
    generate(sizes.before);
    // Copies, since the failing run changes the arrays in place.
    const auto oldX1 = form->X1Samples;
    const auto oldX2 = form->X2Samples;
    const QString memo2 = form->Memo2->text();
    const QString memo3 = form->Memo3->text();
    const auto marks = pointsOf(*form->csrBoundary);
    const QStringList footer = form->Chart3->Foot().lines();
    // The failing run draws on from here, so the reference source below is started with this
    // state, not from 0.
    const std::uint32_t state = UniformState;

    for (const auto& [box, text] : row.texts) {
        auto* edit = form->findChild<QLineEdit*>(QString::fromLatin1(box));
        ASSERT_NE(edit, nullptr) << box;
        edit->setText(QString::fromUtf8(text));
    }
    generate(sizes.failing);
    EXPECT_EQ(reporter->errors, QStringList{QString::fromLatin1(row.error)}) << row.what;
    EXPECT_EQ(form->X1Samples.size(), failing);
    EXPECT_EQ(form->X2Samples.size(), failing);
    for (TChartSeries* s :
         {form->csrX1.data(), form->csrX2.data(), form->csrX1_un.data(), form->csrX2_un.data()}) {
        EXPECT_EQ(s->count(), 0) << row.what << ": " << s->title().toStdString();
    }
    EXPECT_EQ(form->Memo2->text(), memo2);
    EXPECT_EQ(form->Memo3->text(), memo3);
    EXPECT_EQ(pointsOf(*form->csrBoundary), marks);
    EXPECT_EQ(form->Chart3->Foot().lines(), footer);

    // Index 0 from the same four draws the previous run's state continues with.
    RefSource source{state};
    const double z1 = source.normal(), z2 = source.normal();
    const double z3 = source.normal(), z4 = source.normal();
    // The classes are read back from the edit boxes, so each case's changes are included. The
    // temporary byte arrays live until the end of the full expression, which keeps the pointers
    // valid during the call.
    const RefClass c1 = refClass(
        form->mu1X->text().toLatin1().constData(), form->mu1Y->text().toLatin1().constData(),
        form->S1_11->text().toLatin1().constData(), form->S1_22->text().toLatin1().constData(),
        form->S1_12->text().toLatin1().constData());
    const RefClass c2 = refClass(
        form->mu2X->text().toLatin1().constData(), form->mu2Y->text().toLatin1().constData(),
        form->S2_11->text().toLatin1().constData(), form->S2_22->text().toLatin1().constData(),
        form->S2_12->text().toLatin1().constData());
    const SamplePoint s1 = refSample(c1, z1, z2);
    const SamplePoint s2 = refSample(c2, z3, z4);
    EXPECT_EQ(form->X1Samples[0].X, s1.X);
    // With correlation 2 the reference Y is NaN, which equals nothing, so the old value is
    // expected there.
    EXPECT_EQ(form->X1Samples[0].Y, row.written == LoopFailure::X1Only ? oldX1[0].Y : s1.Y);
    // Relies on the enumerators being listed in the order in which a run writes the values.
    const bool x2Written = row.written >= LoopFailure::Sample1AndX2;
    EXPECT_EQ(form->X2Samples[0].X, x2Written ? s2.X : oldX2[0].X);
    EXPECT_EQ(form->X2Samples[0].Y, row.written == LoopFailure::BothSamples ? s2.Y : oldX2[0].Y);
    // Elements beyond the old length are new and 0; those the resize kept are unchanged.
    EXPECT_EQ(form->X1Samples[before - 1], oldX1[before - 1]);
    EXPECT_EQ(form->X2Samples[before - 1], oldX2[before - 1]);
    EXPECT_EQ(form->X1Samples[failing - 1], SamplePoint{});
    // The uniform source stands after the four draws of index 0.
    EXPECT_EQ(UniformState, source.state);
}

// Five causes times two size pairs give ten cases. The correlations come from the default
// variances: a covariance of 0.2 over 0.1 is 2, and -0.2 gives -2.
INSTANTIATE_TEST_SUITE_P(
    Cases, Page2LoopFailureTest,
    ::testing::Combine(::testing::Values(LoopFailure{"class 1 correlation 2",
                                                     {{"S1_12", "0.2"}},
                                                     "Invalid floating point operation",
                                                     LoopFailure::X1Only},
                                         LoopFailure{"class 2 correlation -2",
                                                     {{"S2_12", "-0.2"}},
                                                     "Invalid floating point operation",
                                                     LoopFailure::Sample1AndX2},
                                         LoopFailure{"prior 0",
                                                     {{"edPw1", "0"}},
                                                     "Floating point division by zero",
                                                     LoopFailure::BothSamples},
                                         LoopFailure{"negative prior of class 2",
                                                     {{"edPw2", "-0.5"}},
                                                     "Invalid floating point operation",
                                                     LoopFailure::BothSamples},
                                         // The class-1 samples sit at 1e308, where class 2's
                                         // discriminant leaves the range.
                                         LoopFailure{"huge class-1 mean",
                                                     {{"mu1X", "1e308"}, {"S1_11", "1e300"}},
                                                     "Floating point overflow",
                                                     LoopFailure::BothSamples}),
                       ::testing::Values(RunSizes{4, 6}, RunSizes{3000, 5000})));

TEST_P(Page2SizeTest, ALaterFailureKeepsThePointsPlottedBeforeIt) {
    const int n = GetParam();
    // Class 1 is so narrow (variance 1.39e-309) that its discriminant overflows at class-2
    // samples farther than about sqrt(0.5) from the common mean, which happens now and then.
    for (QLineEdit* e : {form->S1_11, form->S1_22}) {
        // Class 2 keeps its variance of 0.1, so the chance of a squared distance above 0.5 is
        // exp(-0.5 / 0.2), about 8%: roughly one class-2 sample in twelve fails.
        e->setText(QStringLiteral("1.39e-309"));
    }
    form->mu2X->setText(QStringLiteral("0"));
    form->mu2Y->setText(QStringLiteral("0"));
    generate(n);
    const RefRun ref = refRun(refClass("0", "0", "1.39e-309", "1.39e-309", "0"),
                              refClass("0", "0", "0.1", "0.1", "0"), 0.5, 0.5, n);
    // A failure at index 0 would leave no class-2 point and prove nothing about keeping earlier
    // ones.
    ASSERT_GT(ref.failedAt, 0) << "the draws must pass some class-2 samples first";
    EXPECT_EQ(reporter->errors, QStringList{QStringLiteral("Floating point overflow")});
    expectSeries(ref);
    EXPECT_EQ(form->csrX1->count() + form->csrX1_un->count(), ref.failedAt + 1);
    EXPECT_EQ(form->csrX2->count() + form->csrX2_un->count(), ref.failedAt);
    // No run came before this one, so the memo, which a failed run leaves alone, is still empty.
    EXPECT_TRUE(form->Memo2->text().isEmpty());
}

} // namespace
