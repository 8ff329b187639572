// Thousands of random command sequences on the real window: random texts in every edit box,
// random spinner positions and clicks on the four command buttons in random order. After every
// command the window must show a documented error or a consistent result, and a failed command
// must leave unchanged what it has not reached.
//
// GAUSSBAYES_SOAK_COMMANDS (default 3000) and GAUSSBAYES_SOAK_SEED (default 20261215) set the
// length and the sequence; a failure prints the seed and the command number to replay it.
#include "form_fixture.h"

#include <QRegularExpression>

#include <cstdlib>
#include <map>
#include <random>
#include <string>

namespace {

// What the window shows of its state, to compare before and after a command.
struct Snapshot {
    std::vector<double> boxMuller, randg, boxMullerCounts, randgCounts;
    std::vector<SamplePoint> x1, x2;
    std::vector<double> model;
    QString memo1, memo2, memo3;
    QStringList footer;
    std::vector<std::vector<std::pair<double, double>>> series;

    // Takes copies, not references, so the "before" state stays as it was while the click changes
    // the window. The twelve model values sit in one vector and are compared as a whole.
    static Snapshot of(TForm1& f) {
        Snapshot s;
        s.boxMuller = f.BoxMullerValues;
        s.randg = f.RandgValues;
        s.boxMullerCounts = f.BoxMullerCounts;
        s.randgCounts = f.RandgCounts;
        s.x1 = f.X1Samples;
        s.x2 = f.X2Samples;
        s.model = {f.Sigma1X, f.Sigma1Y, f.Sigma2X, f.Sigma2Y, f.Mean1X, f.Mean1Y,
                   f.Mean2X,  f.Mean2Y,  f.Rho1,    f.Rho2,    f.Prior1, f.Prior2};
        s.memo1 = f.Memo1->text();
        s.memo2 = f.Memo2->text();
        s.memo3 = f.Memo3->text();
        s.footer = f.Chart3->Foot().lines();
        // The order here must follow the Series enum below, because checkAfter indexes this vector
        // with its names. A series inserted in the middle of only one of the two would make every
        // later check look at the wrong series.
        for (TChartSeries* series :
             {f.LineSeries1, f.LineSeries3, f.Series1, f.Series3, f.csrX1.data(), f.csrX2.data(),
              f.csrX1_un.data(), f.csrX2_un.data(), f.csrBoundary.data()}) {
            s.series.push_back(pointsOf(*series));
        }
        return s;
    }
};

// Positions in Snapshot::series: Line1 is index 0 and Boundary is index 8.
enum Series { Line1, Line3, Bars1, Bars3, X1, X2, X1Wrong, X2Wrong, Boundary };

// True when the whole text is one of the known error messages. The \A and \z anchors reject a
// known message with anything before or after it, and the dot also matches line breaks, so a
// quoted input may hold them.
bool documentedError(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral(
            "\\A(Invalid floating point operation|Floating point division by zero|"
            "Floating point overflow|Range check error|'.*' is not a valid floating point value|"
            "Too many bins \\(\\d+\\); a histogram shows at most 1000000)\\z"),
        QRegularExpression::DotMatchesEverythingOption);
    return pattern.match(text).hasMatch();
}

// Raw input for the edit boxes. "1,5" belongs with the invalid texts because the fixture pins a
// locale whose decimal sign is a full stop. The extreme ones sit around the limits of a double:
// 1e308 still fits, 1e400 does not, and 1e-400 is below the smallest positive value.
const char* const Texts[] = {
    // valid
    "0", "1", "-1", "0.5", "2", "-2", "0.1", "0.05", "1e-5", "3.5", "-0.25", "10", "1e3", " 0.5 ",
    "+4", ".5", "5.", "-0",
    // invalid
    "abc", "", "  ", "1,5", "1..2", "--1", "inf", "nan", "0x10", "1 2", "1e", "+", ".",
    // extreme
    "1e400", "-1e400", "1e308", "-1e308", "1e-308", "4.9e-324", "1e-400", "1e300", "-1e300",
    "1.7976931348623157e308", "1e-300", "1e16"};

class SoakTest : public FormTest {
protected:
    std::mt19937 random{20261215u};

    // The list must not be empty, since size() - 1 would wrap to a huge upper bound. String
    // literals of different lengths can be mixed because T is deduced as a pointer to char.
    template <class T> T pick(std::initializer_list<T> items) {
        std::uniform_int_distribution<std::size_t> d(0, items.size() - 1);
        return *(items.begin() + static_cast<std::ptrdiff_t>(d(random)));
    }
    // A whole number from 0 to n - 1, both included; n must be at least 1.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    // Seven times in ten a text from the table, twice a number between -5 and 5, and once a small
    // number between a tab and a space, such as a tab followed by "2 ".
    QString randomText() {
        const int kind = below(10);
        if (kind < 7) {
            return QString::fromLatin1(Texts[below(static_cast<int>(std::size(Texts)))]);
        }
        if (kind < 9) {
            return QString::number(std::uniform_real_distribution<double>(-5, 5)(random));
        }
        return QStringLiteral("\t") + QString::number(below(3)) + QStringLiteral(" ");
    }

    // Three quarters of the counts lie in 0 to 30, 22 in a hundred in 0 to 999 and the last 3 in 0
    // to 10000. Each branch can give 0, so commands on empty samples occur as well.
    int randomCount() {
        const int kind = below(100);
        if (kind < 75) {
            return below(31);
        }
        if (kind < 97) {
            return below(1000);
        }
        return below(10001);
    }

    // Degenerate and special class set-ups that random texts rarely hit.
    void preset() {
        auto& f = *form;
        switch (below(6)) {
        case 0: // two equal classes
            // Only the first element spells out std::pair. It fixes the element type of the list,
            // and the other braces are converted to it.
            for (auto [a, b] : {std::pair{f.mu1X, f.mu2X},
                                {f.mu1Y, f.mu2Y},
                                {f.S1_11, f.S2_11},
                                {f.S1_12, f.S2_12},
                                {f.S1_22, f.S2_22},
                                {f.edPw1, f.edPw2}}) {
                b->setText(a->text());
            }
            break;
        case 1: // correlation of exactly 1, and above 1
            // With 0.1 in both outer boxes, 0.1 / sqrt(0.1 * 0.1) is 1, while the other two
            // choices give 2 and -1.
            f.S1_11->setText(QStringLiteral("0.1"));
            f.S1_22->setText(QStringLiteral("0.1"));
            f.S1_12->setText(QString::fromLatin1(pick({"0.1", "0.2", "-0.1"})));
            break;
        case 2: // every sample at one point: a box of width zero
            // A spread this small vanishes when added to a mean of 1, because doubles near 1 are
            // about 2e-16 apart, so the x values of both classes come out as exactly 1.
            f.S1_11->setText(QStringLiteral("1e-300"));
            f.S1_22->setText(QStringLiteral("1e-300"));
            f.S2_11->setText(QStringLiteral("1e-300"));
            f.S2_22->setText(QStringLiteral("1e-300"));
            f.mu1X->setText(QStringLiteral("1"));
            f.mu2X->setText(QStringLiteral("1"));
            break;
        case 3: // priors of zero or below
            f.edPw1->setText(QString::fromLatin1(pick({"0", "-0.5", "0.5"})));
            f.edPw2->setText(QString::fromLatin1(pick({"0", "-1", "1"})));
            break;
        case 4: // back to the start texts of page 2
            // Texts stay in the boxes from one command to the next, so this case is the way back
            // from the extreme set-ups above. Without it bad texts would pile up and successful
            // runs would become rare.
            for (auto [edit, text] : {std::pair{f.mu1X, "0"},
                                      {f.mu1Y, "0"},
                                      {f.mu2X, "1"},
                                      {f.mu2Y, "1"},
                                      {f.S1_11, "0.1"},
                                      {f.S1_12, "0"},
                                      {f.S1_22, "0.1"},
                                      {f.S2_11, "0.1"},
                                      {f.S2_12, "0"},
                                      {f.S2_22, "0.1"},
                                      {f.edPw1, "0.5"},
                                      {f.edPw2, "0.5"}}) {
                edit->setText(QString::fromLatin1(text));
            }
            break;
        default: // a narrow box far from the origin
            // Neighbouring doubles near 1e16 are 2 apart, so samples with a spread of 1 round to a
            // handful of distinct x values.
            f.mu1X->setText(QStringLiteral("1e16"));
            f.mu2X->setText(QStringLiteral("1e16"));
            f.S1_11->setText(QStringLiteral("1"));
            f.S2_11->setText(QStringLiteral("1"));
            break;
        }
    }

    QLineEdit* randomEdit() {
        auto& f = *form;
        QLineEdit* const edits[] = {f.Edit2, f.Edit3, f.Edit4, f.Edit5,  f.Edit6, f.mu1X,
                                    f.mu1Y,  f.S1_11, f.S1_12, f.S1_21,  f.S1_22, f.mu2X,
                                    f.mu2Y,  f.S2_11, f.S2_12, f.S2_21,  f.S2_22, f.edPw1,
                                    f.edPw2, f.tstX,  f.tstY,  f.Edit15, f.Edit1};
        return edits[below(static_cast<int>(std::size(edits)))];
    }

    void checkAfter(int button, const Snapshot& before, const QStringList& newErrors);
};

// Compares the window after a click with the snapshot taken just before it. The ASSERT macros only
// return from this function, so the caller has to wrap the call to stop the whole test.
void SoakTest::checkAfter(int button, const Snapshot& b, const QStringList& newErrors) {
    auto& f = *form;
    const Snapshot a = Snapshot::of(f);
    const bool failed = !newErrors.isEmpty();
    // One click may report one error at most, which is why front() stands for the whole list
    // below.
    ASSERT_LE(newErrors.size(), 1);
    if (failed) {
        ASSERT_TRUE(documentedError(newErrors.front())) << newErrors.front().toStdString();
    }
    // Holds after every button and after failures too: the boundary never has more than 301 * 301
    // = 90601 points.
    ASSERT_LE(a.series[Boundary].size(), 301u * 301u);

    switch (button) {
    case 1: { // page-1 Generate
        const auto n = static_cast<std::size_t>(f.UpDown1->value());
        if (!failed) {
            ASSERT_EQ(a.boxMuller.size(), n);
            ASSERT_EQ(a.series[Line1].size(), n);
            ASSERT_EQ(a.series[Line3].size(), n);
            // One line more than there are samples: 30 samples give 31 lines, and a count of 0
            // still gives one.
            ASSERT_EQ(f.Memo1->lines().size(), static_cast<int>(n) + 1);
        } else {
            ASSERT_TRUE(a.memo1.isEmpty());
            // A failure may stop the drawing partway, so the series can be shorter than the stored
            // values but never longer.
            ASSERT_LE(a.series[Line1].size(), a.boxMuller.size());
            // An unreadable number must be reported before either sample vector is touched. Other
            // errors may arise while the vectors are being filled, so nothing is claimed about
            // their contents then.
            if (newErrors.front().contains(QStringLiteral("not a valid"))) {
                ASSERT_EQ(a.boxMuller, b.boxMuller);
                ASSERT_EQ(a.randg, b.randg);
            }
        }
        // Generate on page 1 must leave the page-2 samples alone, and also the counts of the last
        // histogram, which change only on the Histogram button.
        ASSERT_EQ(a.x1, b.x1);
        ASSERT_EQ(a.boxMullerCounts, b.boxMullerCounts);
        break;
    }
    case 2: // Histogram
        if (!failed) {
            ASSERT_EQ(a.series[Bars1].size(), a.boxMullerCounts.size());
            ASSERT_EQ(a.series[Bars3].size(), a.randgCounts.size());
            double counted = 0;
            for (double c : a.boxMullerCounts) {
                counted += c;
            }
            // An upper bound and not an equality, because values outside the bins need not be
            // counted.
            ASSERT_LE(counted, static_cast<double>(a.boxMuller.size()));
        } else {
            // A failed histogram is all or nothing: both count vectors and both bar series keep
            // their earlier contents.
            ASSERT_EQ(a.boxMullerCounts, b.boxMullerCounts);
            ASSERT_EQ(a.randgCounts, b.randgCounts);
            ASSERT_EQ(a.series[Bars1], b.series[Bars1]);
            ASSERT_EQ(a.series[Bars3], b.series[Bars3]);
        }
        ASSERT_EQ(a.boxMuller, b.boxMuller);
        break;
    case 3: { // page-2 Generate
        const auto n = static_cast<std::size_t>(f.UpDown2->value());
        if (!failed) {
            ASSERT_EQ(a.x1.size(), n);
            ASSERT_EQ(a.x2.size(), n);
            // Each sample is drawn in exactly one of its class's two series. With n = 30 and 4
            // points in X1Wrong, X1 must hold 26.
            ASSERT_EQ(a.series[X1].size() + a.series[X1Wrong].size(), n);
            ASSERT_EQ(a.series[X2].size() + a.series[X2Wrong].size(), n);
            ASSERT_EQ(a.footer.size(), 3);
            ASSERT_EQ(f.Memo2->lines().size(), static_cast<int>(n));
            ASSERT_EQ(f.Memo3->lines().size(), static_cast<int>(n));
        } else {
            // Tells an early failure from a late one. If samples, memo, points and boundary are
            // all as before, the command stopped before replacing anything; otherwise both sample
            // vectors must already be complete.
            const bool modelStage = a.x1 == b.x1 && a.memo2 == b.memo2 &&
                                    a.series[X1] == b.series[X1] &&
                                    a.series[Boundary] == b.series[Boundary];
            if (!modelStage) {
                ASSERT_EQ(a.x1.size(), n);
                ASSERT_EQ(a.x2.size(), n);
            }
            // The footer is written only after a complete scan: a failure leaves its lines,
            // or, when the first rate divides 0 by 0, no line at all.
            ASSERT_TRUE(a.footer == b.footer || (a.footer.isEmpty() && n == 0))
                << a.footer.join(QLatin1Char('|')).toStdString();
            // A scan that fails midway may have plotted only some of the samples, so fewer points
            // than samples is allowed.
            ASSERT_LE(a.series[X1].size() + a.series[X1Wrong].size(), a.x1.size());
        }
        ASSERT_EQ(a.boxMuller, b.boxMuller);
        break;
    }
    case 4: // Test changes nothing
        ASSERT_EQ(a.model, b.model);
        ASSERT_EQ(a.x1, b.x1);
        ASSERT_EQ(a.series, b.series);
        ASSERT_EQ(a.footer, b.footer);
        ASSERT_EQ(a.memo2, b.memo2);
        if (!failed) {
            ASSERT_EQ(reporter->messages.size(), 1);
            // The texts are compared letter for letter, so a change of the window's wording has to
            // be made here as well.
            ASSERT_TRUE(reporter->messages.front() == QStringLiteral("Belogs to Class 1") ||
                        reporter->messages.front() == QStringLiteral("Belogs to Class 2"));
        } else {
            ASSERT_TRUE(reporter->messages.isEmpty());
        }
        break;
    default:
        break;
    }
}

TEST_F(SoakTest, RandomCommandSequencesKeepTheWindowConsistent) {
    // A variable that is set but holds no integer reads as 0, and the loop then runs no commands
    // at all.
    const int commands = qEnvironmentVariableIsSet("GAUSSBAYES_SOAK_COMMANDS")
                             ? qEnvironmentVariableIntValue("GAUSSBAYES_SOAK_COMMANDS")
                             : 3000;
    const unsigned seed =
        qEnvironmentVariableIsSet("GAUSSBAYES_SOAK_SEED")
            ? static_cast<unsigned>(qEnvironmentVariableIntValue("GAUSSBAYES_SOAK_SEED"))
            : 20261215u;
    // Every choice below draws from this one engine, and the fixture starts UniformState at 0, so
    // a seed replays the whole run. The standard distributions may differ between library
    // implementations, so replay with the same one.
    random.seed(seed);
    // Indexed by button number 1 to 4; element 0 stays unused.
    int clicks[5] = {};
    std::map<std::string, int> outcomes; // error kind (or "ok") -> how often
    for (int command = 0; command < commands; ++command) {
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", command " << command);
        // Out of 20: 6 set a text, 1 types one, 1 applies a preset, 2 move a spinner and 10 click.
        // The default 3000 commands thus give about 1500 clicks, some 375 for each button.
        const int kind = below(20);
        if (kind < 6) {
            randomEdit()->setText(randomText());
            continue;
        }
        if (kind < 7) {
            // Trimmed because a typed tab would act as a key that moves the focus instead of
            // entering text.
            typeInto(randomEdit(), randomText().trimmed());
            continue;
        }
        if (kind < 8) {
            preset();
            continue;
        }
        // checkAfter reads the count back from the spinner, so nothing needs to be remembered
        // here.
        if (kind < 10) {
            (below(2) == 0 ? form->UpDown1 : form->UpDown2)->setValue(randomCount());
            continue;
        }
        const int button = 1 + below(4);
        QAbstractButton* const buttons[] = {form->Button1, form->Button2, form->Button3,
                                            form->Button4};
        // The snapshot and the clearing must both come before the click: the reporter then holds
        // only what this click reported.
        const Snapshot before = Snapshot::of(*form);
        reporter->errors.clear();
        reporter->messages.clear();
        click(buttons[button - 1]);
        ++clicks[button];
        ASSERT_NO_FATAL_FAILURE(checkAfter(button, before, reporter->errors));
        // Keeps the last three words, so "Floating point division by zero" is tallied as "division
        // by zero" and all unreadable texts share "floating point value" whatever they quoted.
        std::string outcome =
            reporter->errors.isEmpty()
                ? "ok"
                : reporter->errors.front().section(QLatin1Char(' '), -3).toStdString();
        ++outcomes[outcome];
        // Lets work that the command left to the event loop proceed before the next command.
        QCoreApplication::processEvents();
    }
    std::printf(
        "soak: %d commands, clicks Generate %d, Histogram %d, page-2 Generate %d, Test %d\n",
        commands, clicks[1], clicks[2], clicks[3], clicks[4]);
    for (const auto& [outcome, count] : outcomes) {
        std::printf("soak:   %6d x %s\n", count, outcome.c_str());
    }
}

} // namespace
