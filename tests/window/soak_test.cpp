// Thousands of random actions on the real window, shown on Qt's offscreen platform: random texts
// in every edit box, random spinner positions and clicks on the four command buttons, mixed with
// what a user does to the charts: the chart editor on Chart3 (series, axes, legend, paging, 3D,
// margins, titles, revert, opening and closing it), zoom, wheel, pan and reset on all three
// charts, resizing the window and switching its pages, export of every format, also to places
// that cannot be written, and the Theory page with its controls. After every action the window
// must be alive and consistent (see soak_checks.cpp).
//
// GAUSSBAYES_SOAK_COMMANDS (default 10000) sets the number of actions and GAUSSBAYES_SOAK_SEED
// (default 20261215) the sequence; GAUSSBAYES_SOAK_SEED=fresh draws a seed for the run and prints
// it. A failure prints the seed, the action number and the last actions, and the same seed
// replays it. GAUSSBAYES_SOAK_VERBOSE=1 prints every action.
#include "soak_fixture.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

Points ownPointsOf(const TChartSeries& series) {
    Points points;
    const int n = series.ownCount();
    points.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        points.emplace_back(series.ownXValue(i), series.ownYValue(i));
    }
    return points;
}

namespace {

bool documentedError(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral(
            "\\A(Invalid floating point operation|Floating point division by zero|"
            "Floating point overflow|Range check error|'.*' is not a valid floating point value|"
            "Too many bins \\(\\d+\\); a histogram shows at most 1000000)\\z"),
        QRegularExpression::DotMatchesEverythingOption);
    return pattern.match(text).hasMatch();
}

const char* const Texts[] = {
    // valid
    "0", "1", "-1", "0.5", "2", "-2", "0.1", "0.05", "1e-5", "3.5", "-0.25", "10", "1e3", " 0.5 ",
    "+4", ".5", "5.", "-0",
    // invalid
    "abc", "", "  ", "1,5", "1..2", "--1", "inf", "nan", "0x10", "1 2", "1e", "+", ".",
    // extreme
    "1e400", "-1e400", "1e308", "-1e308", "1e-308", "4.9e-324", "1e-400", "1e300", "-1e300",
    "1.7976931348623157e308", "1e-300", "1e16"};

int environmentNumber(const char* name, int otherwise) {
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariableIntValue(name) : otherwise;
}

constexpr unsigned DefaultSeed = 20261215u;

// The seed GAUSSBAYES_SOAK_SEED names; "fresh" draws one from the system's entropy, below 2^31 so
// that the replay reads it back as the number it is.
unsigned chosenSeed(bool& fresh) {
    fresh = qEnvironmentVariable("GAUSSBAYES_SOAK_SEED") == QLatin1String("fresh");
    if (!fresh) {
        return static_cast<unsigned>(environmentNumber("GAUSSBAYES_SOAK_SEED", DefaultSeed));
    }
    std::random_device entropy;
    return std::uniform_int_distribution<unsigned>(1, 2147483647u)(entropy);
}

} // namespace

// What the window shows of its state, to compare before and after a command. Series are read
// by the points they hold themselves; a series deleted in the chart editor holds none.
struct SoakTest::Snapshot {
    std::vector<double> boxMuller, randg, boxMullerCounts, randgCounts;
    std::vector<SamplePoint> x1, x2;
    std::vector<double> model;
    QString memo1, memo2, memo3;
    QStringList footer;
    std::array<Points, SlotCount> series;
    std::array<bool, SlotCount> live{};

    static Snapshot of(const SoakTest& test) {
        const TForm1& f = *test.form;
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
        for (std::size_t i = 0; i < SlotCount; ++i) {
            if (const TChartSeries* series = test.slot(static_cast<Slot>(i))) {
                s.series[i] = ownPointsOf(*series);
                s.live[i] = true;
            }
        }
        return s;
    }
};

TChartSeries* SoakTest::slot(Slot which) const {
    auto& f = *form;
    switch (which) {
    case Line1:
        return f.LineSeries1;
    case Line3:
        return f.LineSeries3;
    case Bars1:
        return f.Series1;
    case Bars3:
        return f.Series3;
    case X1:
        return f.csrX1;
    case X2:
        return f.csrX2;
    case X1Wrong:
        return f.csrX1_un;
    case X2Wrong:
        return f.csrX2_un;
    case Boundary:
        return f.csrBoundary;
    case SlotCount:
        break;
    }
    return nullptr;
}

void SoakTest::SetUp() {
    FormTest::SetUp();
    ASSERT_TRUE(folder.isValid());
    restart(chosenSeed(freshSeed));
}

void SoakTest::restart(unsigned newSeed) {
    QApplication::setPalette(lightPalette);
    if (form->isVisible()) { // a window of an earlier run
        editor().context().chooseSaveFile = nullptr;
        FormTest::TearDown();
        FormTest::SetUp();
    }
    seed = newSeed;
    random.seed(seed);
    // Exports of an earlier run leave nothing that this one could find.
    ASSERT_TRUE(QDir(folder.path()).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(folder.path()));
    files = 0;
    history.clear();
    current.clear();
    saveChoice = nullptr;
    questions.clear();
    answer = true;
    previewed = nullptr;
    twoClassSamples.reset();
    theoryTab = qEnvironmentVariable("GAUSSBAYES_SOAK_THEORY_TAB");
    learningComputations = 0;
    learningWatch = {};
    startTheoryControls();
    // Shown, so that resizing lays the window out and the charts draw.
    form->show();
    QCoreApplication::processEvents();
    minimumSize = form->minimumSize();
    minimumSizeHint = form->minimumSizeHint();
    // The editor's session begins when it is made, just below, with the chart as it is now.
    sessionStart = chart_state::capture(*form->Chart3);

    // Every dialog the editor could open is answered here; errors go to the window's error box,
    // which the recording reporter keeps.
    EditorContext& context = editor().context();
    context.pickColor = [this](const QColor&, QWidget*) {
        if (chance(15)) {
            return QColor(); // cancelled
        }
        const auto rgba = static_cast<QRgb>(random());
        return chance(80) ? QColor::fromRgb(rgba) : QColor::fromRgba(rgba);
    };
    context.chooseSaveFile = [this](QWidget*, const QString&, const QString&,
                                    const QStringList& filters, const QString&) {
        offeredFilters = filters;
        return saveChoice ? saveChoice(filters) : EditorContext::SaveChoice{};
    };
    context.confirm = [this](QWidget*, const QString& question) {
        questions.append(question);
        answer = chance(85);
        return answer;
    };
    context.showPreview = [this](TChart& chart, QWidget*) {
        previewed = &chart;
    };
    recordLedger();
}

void SoakTest::TearDown() {
    editor().context().chooseSaveFile = nullptr;
    FormTest::TearDown();
    QApplication::setPalette(lightPalette);
}

void SoakTest::note(std::string text) {
    current = std::move(text);
    history.push_back("action " + std::to_string(action) + ": " + current);
    if (history.size() > 15) {
        history.pop_front();
    }
    if (keepLog) {
        // The folder's name is the one thing a run does not choose by its seed.
        log.push_back(QString::fromStdString(current)
                          .replace(folder.path(), QStringLiteral("<folder>"))
                          .toStdString());
    }
    if (qEnvironmentVariableIntValue("GAUSSBAYES_SOAK_VERBOSE") != 0) {
        std::printf("soak: action %d: %s\n", action, current.c_str());
        std::fflush(stdout);
    }
}

void SoakTest::allowError(std::function<bool(const QString&)> expected) {
    allowedErrors.push_back(std::move(expected));
}

QString SoakTest::randomText() {
    const int kind = below(10);
    if (kind < 7) {
        return QString::fromLatin1(Texts[below(static_cast<int>(std::size(Texts)))]);
    }
    if (kind < 9) {
        return QString::number(std::uniform_real_distribution<double>(-5, 5)(random));
    }
    return QStringLiteral("\t") + QString::number(below(3)) + QStringLiteral(" ");
}

int SoakTest::randomCount() {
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
void SoakTest::preset() {
    auto& f = *form;
    switch (below(6)) {
    case 0:
        note("preset: two equal classes");
        for (auto [a, b] : {std::pair{f.mu1X, f.mu2X},
                            {f.mu1Y, f.mu2Y},
                            {f.S1_11, f.S2_11},
                            {f.S1_12, f.S2_12},
                            {f.S1_22, f.S2_22},
                            {f.edPw1, f.edPw2}}) {
            b->setText(a->text());
        }
        break;
    case 1:
        note("preset: correlation of 1 or above");
        f.S1_11->setText(QStringLiteral("0.1"));
        f.S1_22->setText(QStringLiteral("0.1"));
        f.S1_12->setText(QString::fromLatin1(pick({"0.1", "0.2", "-0.1"})));
        break;
    case 2:
        note("preset: every sample at one point");
        f.S1_11->setText(QStringLiteral("1e-300"));
        f.S1_22->setText(QStringLiteral("1e-300"));
        f.S2_11->setText(QStringLiteral("1e-300"));
        f.S2_22->setText(QStringLiteral("1e-300"));
        f.mu1X->setText(QStringLiteral("1"));
        f.mu2X->setText(QStringLiteral("1"));
        break;
    case 3:
        note("preset: priors of zero or below");
        f.edPw1->setText(QString::fromLatin1(pick({"0", "-0.5", "0.5"})));
        f.edPw2->setText(QString::fromLatin1(pick({"0", "-1", "1"})));
        break;
    case 4:
        note("preset: the start texts of page 2");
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
    default:
        note("preset: a narrow box far from the origin");
        f.mu1X->setText(QStringLiteral("1e16"));
        f.mu2X->setText(QStringLiteral("1e16"));
        f.S1_11->setText(QStringLiteral("1"));
        f.S2_11->setText(QStringLiteral("1"));
        break;
    }
}

QLineEdit* SoakTest::randomEdit() {
    auto& f = *form;
    QLineEdit* const edits[] = {f.Edit2, f.Edit3, f.Edit4, f.Edit5,  f.Edit6, f.mu1X,
                                f.mu1Y,  f.S1_11, f.S1_12, f.S1_21,  f.S1_22, f.mu2X,
                                f.mu2Y,  f.S2_11, f.S2_12, f.S2_21,  f.S2_22, f.edPw1,
                                f.edPw2, f.tstX,  f.tstY,  f.Edit15, f.Edit1};
    return edits[below(static_cast<int>(std::size(edits)))];
}

void SoakTest::inputAction() {
    const int kind = below(10);
    if (kind < 6) {
        QLineEdit* edit = randomEdit();
        const QString text = randomText();
        note("set " + edit->objectName().toStdString() + " to '" + text.toStdString() + "'");
        edit->setText(text);
    } else if (kind < 7) {
        QLineEdit* edit = randomEdit();
        const QString text = randomText().trimmed();
        note("type '" + text.toStdString() + "' into " + edit->objectName().toStdString());
        typeInto(edit, text);
    } else if (kind < 8) {
        preset();
    } else {
        QSpinBox* spin = below(2) == 0 ? form->UpDown1 : form->UpDown2;
        const int count = randomCount();
        note("set " + spin->objectName().toStdString() + " to " + std::to_string(count));
        spin->setValue(count);
    }
}

void SoakTest::commandAction() {
    const int button = 1 + below(4);
    QAbstractButton* const buttons[] = {form->Button1, form->Button2, form->Button3, form->Button4};
    const char* const names[] = {"page-1 Generate", "Histogram", "page-2 Generate", "Test"};
    // Now and then the user turns to the Theory page to see what the command left.
    const bool thenTheory = chance(25);
    note(std::string("click ") + names[button - 1] + (thenTheory ? ", then show page Theory" : ""));
    const Snapshot before = Snapshot::of(*this);
    click(buttons[button - 1]);
    ++clicks[button];
    checkAfterCommand(button, before, reporter->errors);
    if (HasFailure()) {
        return;
    }
    const std::string outcome =
        reporter->errors.isEmpty()
            ? "ok"
            : reporter->errors.front().section(QLatin1Char(' '), -3).toStdString();
    ++outcomes[outcome];
    recordLedger();
    if (button == 3 && reporter->errors.isEmpty()) {
        twoClassSamples = static_cast<int>(form->X1Samples.size());
    }
    if (thenTheory) {
        showTheoryPage();
    }
}

namespace {

// Whether the two series of a class hold exactly the class's samples (both series there) or
// some of them (one deleted).
void checkClassSeries(const std::vector<SamplePoint>& samples, const SoakTest::Snapshot& a,
                      Slot right, Slot wrong) {
    Points held;
    for (Slot s : {right, wrong}) {
        held.insert(held.end(), a.series[s].begin(), a.series[s].end());
    }
    Points expected;
    for (const SamplePoint& p : samples) {
        expected.emplace_back(p.X, p.Y);
    }
    std::sort(held.begin(), held.end());
    std::sort(expected.begin(), expected.end());
    if (a.live[right] && a.live[wrong]) {
        ASSERT_EQ(held, expected);
    } else {
        ASSERT_TRUE(std::includes(expected.begin(), expected.end(), held.begin(), held.end()));
    }
}

Points indexed(const std::vector<double>& values) {
    Points points;
    for (std::size_t i = 0; i < values.size(); ++i) {
        points.emplace_back(static_cast<double>(i), values[i]);
    }
    return points;
}

std::vector<double> ysOf(const Points& points) {
    std::vector<double> ys;
    for (const auto& p : points) {
        ys.push_back(p.second);
    }
    return ys;
}

} // namespace

void SoakTest::checkAfterCommand(int button, const Snapshot& b, const QStringList& newErrors) {
    auto& f = *form;
    const Snapshot a = Snapshot::of(*this);
    const bool failed = !newErrors.isEmpty();
    ASSERT_LE(newErrors.size(), 1);
    if (failed) {
        ASSERT_TRUE(documentedError(newErrors.front())) << newErrors.front().toStdString();
    }
    ASSERT_LE(a.series[Boundary].size(), 301u * 301u);

    switch (button) {
    case 1: { // page-1 Generate
        const auto n = static_cast<std::size_t>(f.UpDown1->value());
        if (!failed) {
            ASSERT_EQ(a.boxMuller.size(), n);
            // The series hold exactly the values drawn, at x = 0, 1, 2, ...
            ASSERT_EQ(a.series[Line1], indexed(a.boxMuller));
            ASSERT_EQ(a.series[Line3], indexed(a.randg));
            ASSERT_EQ(f.Memo1->lines().size(), static_cast<int>(n) + 1);
        } else {
            ASSERT_TRUE(a.memo1.isEmpty());
            ASSERT_LE(a.series[Line1].size(), a.boxMuller.size());
            if (newErrors.front().contains(QStringLiteral("not a valid"))) {
                ASSERT_EQ(a.boxMuller, b.boxMuller);
                ASSERT_EQ(a.randg, b.randg);
            }
        }
        ASSERT_EQ(a.x1, b.x1);
        ASSERT_EQ(a.boxMullerCounts, b.boxMullerCounts);
        break;
    }
    case 2: // Histogram
        if (!failed) {
            // One bar per bin, in bin order, at the same centres in both series.
            ASSERT_EQ(ysOf(a.series[Bars1]), a.boxMullerCounts);
            ASSERT_EQ(ysOf(a.series[Bars3]), a.randgCounts);
            for (std::size_t i = 0; i < a.series[Bars1].size(); ++i) {
                ASSERT_EQ(a.series[Bars1][i].first, a.series[Bars3][i].first);
                if (i > 0) {
                    ASSERT_LT(a.series[Bars1][i - 1].first, a.series[Bars1][i].first);
                }
            }
            double counted = 0;
            for (double c : a.boxMullerCounts) {
                counted += c;
            }
            ASSERT_LE(counted, static_cast<double>(a.boxMuller.size()));
        } else {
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
            ASSERT_NO_FATAL_FAILURE(checkClassSeries(a.x1, a, X1, X1Wrong));
            ASSERT_NO_FATAL_FAILURE(checkClassSeries(a.x2, a, X2, X2Wrong));
            ASSERT_EQ(a.footer.size(), 3);
            ASSERT_EQ(f.Memo2->lines().size(), static_cast<int>(n));
            ASSERT_EQ(f.Memo3->lines().size(), static_cast<int>(n));
        } else {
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
            ASSERT_TRUE(reporter->messages.front() == QStringLiteral("Belogs to Class 1") ||
                        reporter->messages.front() == QStringLiteral("Belogs to Class 2"));
        } else {
            ASSERT_TRUE(reporter->messages.isEmpty());
        }
        break;
    default:
        break;
    }
    // Series of one of the commands' kinds other than a curve keep their points in x order.
    for (std::size_t i = 0; i < SlotCount; ++i) {
        const TChartSeries* series = slot(static_cast<Slot>(i));
        if (series != nullptr && series->kind() != SeriesKind::Curve) {
            ASSERT_TRUE(
                std::is_sorted(a.series[i].begin(), a.series[i].end(),
                               [](const auto& p, const auto& q) { return p.first < q.first; }))
                << "slot " << i;
        }
    }
}

void SoakTest::recordLedger() {
    for (std::size_t i = 0; i < SlotCount; ++i) {
        const TChartSeries* series = slot(static_cast<Slot>(i));
        ledger[i] = series != nullptr ? ownPointsOf(*series) : Points();
    }
}

void SoakTest::runActions(int count) {
    for (action = 0; action < count; ++action) {
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", action " << action);
        reporter->errors.clear();
        reporter->messages.clear();
        allowedErrors.clear();
        questions.clear();
        // Weights in percent: inputs 28, commands 16, editor 22, zoom 12, window 6, export 6,
        // editor sessions 4, the Theory page's explored model 3, the Theory page's controls 3.
        const int kind = pickWeighted({28, 16, 22, 12, 6, 6, 4, 3, 3});
        ++kinds[static_cast<std::size_t>(kind)];
        try {
            switch (kind) {
            case 0:
                inputAction();
                break;
            case 1:
                commandAction();
                break;
            case 2:
                editorAction();
                break;
            case 3:
                zoomAction();
                break;
            case 4:
                windowAction();
                break;
            case 5:
                exportAction();
                break;
            case 6:
                sessionAction();
                break;
            case 7:
                exploreAction();
                break;
            default:
                theoryAction();
                break;
            }
            if (!HasFailure()) {
                checkInvariants();
            }
        } catch (const std::exception& error) {
            ADD_FAILURE() << "exception: " << error.what();
        }
        if (keepLog) {
            for (const QString& error : reporter->errors) {
                log.push_back("  error: " + error.toStdString());
            }
        }
        if (HasFailure()) {
            std::printf("soak: failed at action %d of seed %u; the last actions were:\n", action,
                        seed);
            for (const std::string& line : history) {
                std::printf("soak:   %s\n", line.c_str());
            }
            std::printf("soak: replay with GAUSSBAYES_SOAK_SEED=%u GAUSSBAYES_SOAK_COMMANDS=%d\n",
                        seed, action + 1);
            return;
        }
    }
}

TEST_F(SoakTest, RandomActionSequencesKeepTheWindowConsistent) {
    const int actions = environmentNumber("GAUSSBAYES_SOAK_COMMANDS", 10000);
    std::printf("soak: seed %u, %d actions\n", seed, actions);
    if (freshSeed) {
        std::printf("soak: a fresh seed, drawn for this run; replay with GAUSSBAYES_SOAK_SEED=%u "
                    "GAUSSBAYES_SOAK_COMMANDS=%d\n",
                    seed, actions);
    }
    std::fflush(stdout);
    runActions(actions);
    if (HasFailure()) {
        return;
    }
    const char* const kindNames[] = {"inputs",         "commands", "chart editor",
                                     "zoom and mouse", "window",   "export",
                                     "editor session", "explore",  "Theory page"};
    std::printf("soak: %d actions:", actions);
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        std::printf("%s %s %d", k == 0 ? "" : ",", kindNames[k], kinds[k]);
    }
    std::printf("\nsoak: clicks Generate %d, Histogram %d, page-2 Generate %d, Test %d\n",
                clicks[1], clicks[2], clicks[3], clicks[4]);
    for (const auto& [outcome, count] : outcomes) {
        std::printf("soak:   %6d x %s\n", count, outcome.c_str());
    }
    std::printf("soak: exports written and checked %d, refused with a reason %d\n", exportsWritten,
                exportsRefused);
    std::printf("soak: learning curves computed %d times\n", learningComputations);
    if (theoryTab == QLatin1String("Learning")) {
        EXPECT_GT(learningComputations, 0)
            << "the run turned to the Learning tab but never computed its curves";
    }
}

// A seed names one sequence: run twice on fresh windows, it takes the same actions and meets the
// same errors, so that the seed and action number a failure prints bring it back.
TEST_F(SoakTest, TheSameSeedReplaysTheSameActions) {
    constexpr unsigned fixedSeed = 15;
    constexpr int actions = 150;
    std::vector<std::string> runs[2];
    for (std::vector<std::string>& run : runs) {
        restart(fixedSeed);
        keepLog = true;
        log.clear();
        runActions(actions);
        ASSERT_FALSE(HasFailure());
        run = log;
    }
    ASSERT_EQ(runs[0].size(), runs[1].size());
    for (std::size_t i = 0; i < runs[0].size(); ++i) {
        ASSERT_EQ(runs[0][i], runs[1][i]) << "line " << i << " of the log";
    }
}
