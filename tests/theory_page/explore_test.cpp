// The Theory page's explored model through the real window, shown on the offscreen platform:
// equal scale, the handles dragged with the mouse, the explore controls typed into, the presets,
// "Use on page 2" and "Back to last Generate", identical classes, the curves and the tested
// point. The numbers come from the theory core, which has tests of its own; these check that the
// page moves the right model and shows its figures in the right places.
#include "support/form_fixture.h"
#include "theory/figure_text.h"
#include "theory/handles.h"
#include "theory/model_curves.h"
#include "theory/presets.h"
#include "theory/tested_point.h"
#include "theory_page/explore_controller.h"
#include "theory_page/explore_controls.h"
#include "theory_page/model_spin_box.h"
#include "theory_page/tested_point_discriminants.h"
#include "theory_page/theory_widgets.h"

#include <gmock/gmock.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using theory::ClassField;

class ExploreTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        form->resize(688, 541);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    TheoryPage* page() const { return form->TabSheet4; }
    TwoClassPanel* panel() const { return page()->twoClassPanel(); }
    ExploreControls* controls() const { return panel()->controls(); }
    ExploreController* explorer() const { return panel()->explorer(); }
    TChart* chart() const { return page()->modelChart(); }
    // The point the model chart marks as tested; none when it marks none.
    Points testedPoints() const {
        for (const TChartSeries* series : chart()->seriesList()) {
            if (series->title() == QStringLiteral("Tested point")) {
                return pointsOf(*series);
            }
        }
        return {};
    }
    QTableWidget* table() const { return page()->twoClassTable(); }

    void showTheory() {
        form->PageControl1->setCurrentWidget(form->TabSheet4);
        settle();
    }
    static void settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
    }
    void generate() {
        form->PageControl1->setCurrentWidget(form->TabSheet2);
        click(form->Button3);
        ASSERT_TRUE(reporter->errors.isEmpty()) << reporter->errors.join(u'\n').toStdString();
        showTheory();
    }

    // Pixels one unit of each axis takes.
    double unitX() const {
        return std::abs(chart()->xAxis->coordToPixel(1) - chart()->xAxis->coordToPixel(0));
    }
    double unitY() const {
        return std::abs(chart()->yAxis->coordToPixel(1) - chart()->yAxis->coordToPixel(0));
    }
    QPointF pixelOf(SamplePoint p) const {
        return {chart()->xAxis->coordToPixel(p.X), chart()->yAxis->coordToPixel(p.Y)};
    }
    void mouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, chart()->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(chart(), &event);
    }
    // Press, move in steps, release, as a hand does; checks after each move what `during` says.
    template <class During> void drag(QPointF from, QPointF to, During during, int steps = 4) {
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        for (int i = 1; i <= steps; ++i) {
            mouse(QEvent::MouseMove, from + (to - from) * i / steps, Qt::NoButton, Qt::LeftButton);
            during();
        }
        mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        settle();
    }
    void drag(QPointF from, QPointF to) {
        drag(from, to, [] {});
    }

    QString cell(int row, int column) const { return table()->item(row, column)->text(); }
    bool greyed(int column) const {
        return table()->item(0, column)->data(Qt::ForegroundRole).isValid();
    }
    static QString text(const std::string& utf8) { return QString::fromStdString(utf8); }
};

TEST_F(ExploreTest, TheModelChartKeepsEqualScaleAfterResizeAndZoom) {
    generate();
    const auto expectEqual = [this] {
        EXPECT_NEAR(unitX() / unitY(), 1, 0.01) << unitX() << " against " << unitY();
    };
    for (const QSize size : {QSize(688, 541), QSize(640, 480), QSize(1100, 700)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        form->resize(size);
        settle();
        chart()->replot();
        expectEqual();
        // The chart still spans both classes' 3-sigma ellipses.
        // (One axis spans the box exactly, up to the rounding of its centre and size.)
        const theory::ChartBox box = theory::three_sigma_box(explorer()->shownModel());
        const double slack = 1e-12 * (box.MaxX - box.MinX + box.MaxY - box.MinY);
        EXPECT_LE(chart()->xAxis->range().lower, box.MinX + slack);
        EXPECT_GE(chart()->xAxis->range().upper, box.MaxX - slack);
        EXPECT_LE(chart()->yAxis->range().lower, box.MinY + slack);
        EXPECT_GE(chart()->yAxis->range().upper, box.MaxY - slack);
    }
    // A rectangle zoom far off the handles, then a wheel notch.
    const QPointF from = pixelOf({-0.8, 1.6});
    const QPointF to = pixelOf({-0.5, 1.5});
    drag(from, to);
    EXPECT_FALSE(chart()->autoScale());
    expectEqual();
    QWheelEvent wheel(pixelOf({-0.6, 1.55}), chart()->mapToGlobal(pixelOf({-0.6, 1.55})), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(chart(), &wheel);
    settle();
    expectEqual();
}

// A mean handle dragged by (30, -20) pixels moves the mean by (30, 20) / (pixels per unit).
TEST_F(ExploreTest, DraggingAMeanHandleMovesTheMeanByTheMatchingAmount) {
    generate();
    const theory::ExploredModel before = explorer()->explored();
    const QPointF handle = pixelOf(theory::mean_handle(before.Class1));
    const double perUnit = unitX();
    const QCPRange x = chart()->xAxis->range();
    // The press a little off the handle's centre: the mean moves with the pointer, no jump.
    const QPointF press = handle + QPointF(2, 1);
    drag(press, press + QPointF(30, -20), [&] {
        // While the drag goes on the axes stay put, and the figure labels are plain text.
        settle();
        EXPECT_EQ(chart()->xAxis->range(), x);
        EXPECT_EQ(page()->boundsLabel()->textInteractionFlags(), Qt::NoTextInteraction);
    });
    EXPECT_EQ(page()->boundsLabel()->textInteractionFlags(), Qt::TextSelectableByMouse);
    const theory::ExploredModel after = explorer()->explored();
    EXPECT_NEAR(after.Class1.MeanX - before.Class1.MeanX, 30 / perUnit, 1e-9);
    EXPECT_NEAR(after.Class1.MeanY - before.Class1.MeanY, 20 / perUnit, 1e-9);
    EXPECT_EQ(after.Class2, before.Class2);
    EXPECT_EQ(after.Class1.VarianceX, before.Class1.VarianceX);
    // The spin boxes and the figures follow; the measured columns are the last Generate's now.
    EXPECT_DOUBLE_EQ(controls()->spinBox(1, ClassField::MeanX)->value(), after.Class1.MeanX);
    EXPECT_FALSE(explorer()->showsLastGenerate());
    EXPECT_TRUE(greyed(TwoClassPanel::MeasuredColumn));
    EXPECT_TRUE(greyed(TwoClassPanel::IntervalColumn));
    EXPECT_FALSE(greyed(TwoClassPanel::ExactColumn));
    EXPECT_TRUE(panel()->note()->isVisible());
    const theory::ExactTwoClassFigures exact =
        theory::exact_two_class_figures(theory::two_class_model(after));
    EXPECT_EQ(cell(TwoClassPanel::Class1Row, TwoClassPanel::ExactColumn),
              text(theory::percent4_text(exact.Class1, ".")));
    EXPECT_NE(cell(TwoClassPanel::Class1Row, TwoClassPanel::ExactColumn),
              QStringLiteral("1.2674%"));
    EXPECT_TRUE(controls()->backButton()->isEnabled());
    // Back to the last Generate: the model, the table and the colours as before the drag.
    click(controls()->backButton());
    EXPECT_TRUE(explorer()->showsLastGenerate());
    EXPECT_EQ(cell(TwoClassPanel::Class1Row, TwoClassPanel::ExactColumn),
              QStringLiteral("1.2674%"));
    EXPECT_FALSE(greyed(TwoClassPanel::MeasuredColumn));
    EXPECT_FALSE(controls()->backButton()->isEnabled());
}

// From the keyboard: Tab reaches the chart, which then rings the selected handle; the arrows move
// it by a step of the grid the chart shows (Shift: a tenth), Space takes the next handle, and a
// spread handle moved by keys changes the ellipse as a drag to the same place would.
TEST_F(ExploreTest, TheKeyboardSelectsAHandleAndMovesItByAGridStep) {
    generate();
    // Tab from the samples' check box lands on the chart.
    panel()->samplesBox()->setFocus();
    QTest::keyClick(panel()->samplesBox(), Qt::Key_Tab);
    settle();
    ASSERT_TRUE(chart()->hasFocus());
    const auto ring = [&]() -> const TChartSeries* {
        for (const TChartSeries* series : chart()->seriesList()) {
            if (series->title() == QStringLiteral("Selected handle")) {
                return series;
            }
        }
        return nullptr;
    };
    const auto gridStep = [](const QCPAxis* axis) {
        const QVector<double> ticks = axis->tickVector();
        return ticks.size() >= 2 ? ticks[1] - ticks[0] : 0.0;
    };
    const struct {
        const char* what;
        int presses; // Space presses first, from the selection before
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int classIndex;
        bool mean;
        double dx, dy; // in grid steps
    } rows[] = {
        {"class 1's mean right", 0, Qt::Key_Right, Qt::NoModifier, 1, true, 1, 0},
        {"class 1's mean a tenth down", 0, Qt::Key_Down, Qt::ShiftModifier, 1, true, 0, -0.1},
        {"class 2's mean up", 2, Qt::Key_Up, Qt::NoModifier, 2, true, 0, 1},
        {"class 2's spread handle left", 1, Qt::Key_Left, Qt::NoModifier, 2, false, -1, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        for (int i = 0; i < row.presses; ++i) {
            QTest::keyClick(chart(), Qt::Key_Space);
        }
        const int selected = 2 * (row.classIndex - 1) + (row.mean ? 0 : 1);
        ASSERT_EQ(explorer()->selectedHandle(), selected);
        const theory::ExploredModel before = explorer()->explored();
        const theory::ExploredClass& c = row.classIndex == 1 ? before.Class1 : before.Class2;
        const SamplePoint at = row.mean ? theory::mean_handle(c) : theory::spread_handle(c);
        // The ring is around the selected handle.
        const TChartSeries* shown = ring();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->xValue(0), at.X);
        EXPECT_EQ(shown->yValue(0), at.Y);
        const double stepX = gridStep(chart()->xAxis);
        const double stepY = gridStep(chart()->yAxis);
        ASSERT_GT(stepX, 0);
        QTest::keyClick(chart(), row.key, row.modifiers);
        settle();
        const SamplePoint to{at.X + row.dx * stepX, at.Y + row.dy * stepY};
        const theory::ExploredClass want =
            row.mean ? theory::drag_mean(c, at, to) : theory::drag_spread(c, at, to);
        const theory::ExploredModel after = explorer()->explored();
        EXPECT_EQ(row.classIndex == 1 ? after.Class1 : after.Class2, want);
        EXPECT_EQ(row.classIndex == 1 ? after.Class2 : after.Class1,
                  row.classIndex == 1 ? before.Class2 : before.Class1);
    }
    // Shift+Space goes back; away from the chart the ring goes.
    QTest::keyClick(chart(), Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_EQ(explorer()->selectedHandle(), 2);
    QTest::keyClick(chart(), Qt::Key_Tab);
    settle();
    EXPECT_FALSE(chart()->hasFocus());
    EXPECT_EQ(ring(), nullptr);
}

// The spread handle stretched far along a diagonal stops where |rho| reaches its limit: the
// chart keeps drawing a proper ellipse, never a broken one.
TEST_F(ExploreTest, ASpreadDragTowardsASingularCovarianceStopsAtTheLimit) {
    generate();
    const theory::ExploredModel before = explorer()->explored();
    const QPointF handle = pixelOf(theory::spread_handle(before.Class2));
    drag(handle, handle + QPointF(4000, -4000), [&] {
        settle();
        const theory::ExploredClass& c = explorer()->explored().Class2;
        EXPECT_LE(std::fabs(c.Covariance) / std::sqrt(c.VarianceX * c.VarianceY),
                  theory::MaxCorrelation * (1 + 1e-12));
        EXPECT_TRUE(chart()->Foot().lines().isEmpty());
    });
    const theory::ExploredClass& c = explorer()->explored().Class2;
    // 4000 pixels is some 60 units here, far beyond the limit for a class of variance 0.1.
    EXPECT_NEAR(c.Covariance / std::sqrt(c.VarianceX * c.VarianceY), theory::MaxCorrelation, 1e-9);
    EXPECT_EQ(theory::explored_model_problem(explorer()->explored()), "");
    EXPECT_NE(chart()->seriesList().size(), 0);
    // The minor axis kept its length: the covariance's determinant is the old variance times
    // the new major axis's square.
    EXPECT_GT(c.VarianceX, before.Class2.VarianceX);
}

// The page's wrapping labels remember their heights: never a height of an earlier text.
TEST(WrappingLabel, HeightFollowsTheTextWidthAndFont) {
    const std::unique_ptr<QLabel> label(theory_widgets::wrappingLabel(QStringLiteral("Probe")));
    label->setText(QStringLiteral("short"));
    const int oneLine = label->heightForWidth(200);
    label->setText(QString(40, u'x').append(u' ').repeated(8));
    const int several = label->heightForWidth(200);
    EXPECT_GT(several, 2 * oneLine);
    EXPECT_LT(label->heightForWidth(2000), several);
    label->setText(QStringLiteral("short"));
    EXPECT_EQ(label->heightForWidth(200), oneLine);
    QFont larger = label->font();
    larger.setPixelSize(40);
    label->setFont(larger);
    EXPECT_GT(label->heightForWidth(200), oneLine);
    EXPECT_GT(label->sizeHint().height(), 0);
}

TEST_F(ExploreTest, TheCursorOpensAHandOverAHandle) {
    generate();
    const QPointF handle = pixelOf(theory::mean_handle(explorer()->explored().Class2));
    mouse(QEvent::MouseMove, handle, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(chart()->cursor().shape(), Qt::OpenHandCursor);
    mouse(QEvent::MouseMove, handle + QPointF(40, 40), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(chart()->cursor().shape(), Qt::ArrowCursor);
}

struct PresetRow {
    const char* name;
    const char* kind;
};

TEST_F(ExploreTest, EachPresetShowsTheBoundaryKindItsNameSays) {
    showTheory();
    const PresetRow rows[] = {
        {"Equal spherical covariances", "Kind: line"},
        {"Equal covariances", "Kind: line"},
        {"Different covariances", "Kind: ellipse"},
        {"Hyperbola", "Kind: hyperbola"},
        {"Parabola", "Kind: parabola"},
        {"Two lines", "Kind: two lines"},
        {"Identical classes", "Kind: identical classes (every point a tie)"},
    };
    QComboBox* presets = controls()->presets();
    ASSERT_EQ(presets->count(), static_cast<int>(std::size(rows)));
    for (int i = 0; i < presets->count(); ++i) {
        const PresetRow& row = rows[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(presets->itemText(i), QString::fromUtf8(row.name));
        // As a keyboard does it: the next entry of the drop-down.
        QTest::keyClick(presets, Qt::Key_Down);
        settle();
        EXPECT_EQ(explorer()->explored(),
                  theory::explore_presets()[static_cast<std::size_t>(i)].Model);
        EXPECT_EQ(page()->boundaryKindLabel()->text(), QString::fromUtf8(row.kind));
        EXPECT_EQ(controls()->spinBox(2, ClassField::VarianceX)->value(),
                  explorer()->explored().Class2.VarianceX);
        EXPECT_EQ(presets->currentIndex(), i);
        // The sentence of what the case teaches, under the drop-down.
        EXPECT_TRUE(controls()->lessonLabel()->isVisible());
        EXPECT_EQ(controls()->lessonLabel()->text().toStdString(),
                  "What to notice in \u201c" + std::string(row.name) + "\u201d: " +
                      std::string(theory::explore_presets()[static_cast<std::size_t>(i)].Lesson));
    }
    // A model changed away from the preset is no longer that case: its sentence goes.
    controls()->priorSlider()->setValue(300);
    settle();
    EXPECT_EQ(presets->currentIndex(), -1);
    EXPECT_FALSE(controls()->lessonLabel()->isVisible());
    EXPECT_TRUE(controls()->lessonLabel()->text().isEmpty());
}

// Identical classes: the experiment measures 0 % (ties count as correct), the Bayes risk's exact
// figure is min(P1, P2) / (P1 + P2) = 50 %, and the page says why in one sentence.
TEST_F(ExploreTest, IdenticalClassesShowTheirTrueBayesRiskAndWhyTheMeasuredRatesAreZero) {
    showTheory();
    const auto presets = theory::explore_presets();
    const int identical = static_cast<int>(presets.size()) - 1;
    controls()->presets()->setCurrentIndex(identical);
    Q_EMIT controls()->presets()->activated(identical);
    settle();
    EXPECT_EQ(cell(TwoClassPanel::BayesRiskRow, TwoClassPanel::ExactColumn),
              QStringLiteral("50.0000%"));
    EXPECT_TRUE(panel()->note()->text().contains(QStringLiteral("measured rates are 0 %")));
    // Generated for real: measured 0 %, exact class errors 0 % by the same count, the risk 50 %,
    // and the Chernoff bound printed beside it not below it.
    click(controls()->usePage2Button());
    form->UpDown2->setValue(200);
    click(form->Button3);
    ASSERT_TRUE(reporter->errors.isEmpty());
    showTheory();
    EXPECT_TRUE(explorer()->showsLastGenerate());
    EXPECT_EQ(cell(TwoClassPanel::BayesRiskRow, TwoClassPanel::MeasuredColumn),
              QStringLiteral("0.0000%"));
    EXPECT_EQ(cell(TwoClassPanel::Class1Row, TwoClassPanel::ExactColumn),
              QStringLiteral("0.0000%"));
    EXPECT_EQ(cell(TwoClassPanel::BayesRiskRow, TwoClassPanel::ExactColumn),
              QStringLiteral("50.0000%"));
    EXPECT_TRUE(page()->boundsLabel()->text().contains(QStringLiteral("Chernoff 50.0000%")))
        << page()->boundsLabel()->text().toStdString();
    EXPECT_TRUE(panel()->note()->text().contains(QStringLiteral("measured rates are 0 %")));
}

struct LocaleRow {
    const char* what;
    bool comma;
    // Typed into class 1's mean x and class 2's covariance, then what page 2 reads.
    const char* typedMean;
    const char* typedCovariance;
    const char* meanText;
    const char* covarianceText;
    const char* prior1Text;
    const char* prior2Text;
};

class ExploreLocaleTest : public ExploreTest, public ::testing::WithParamInterface<LocaleRow> {};

// "Use on page 2" writes the boxes in the locale's form, as typing would; only Generate then
// makes the model the window's, and the page finds it to be the explored model again.
TEST_P(ExploreLocaleTest, UseOnPageTwoWritesTheBoxesAndAGenerateUsesThem) {
    const LocaleRow& row = GetParam();
    // A window made in the locale: the C locale, or German with its comma.
    const DefaultLocaleGuard locale(row.comma ? commaLocale() : QLocale::c());
    form = makeForm(reporter);
    form->resize(688, 541);
    form->show();
    generate();
    // Typed with the keyboard into the spin boxes, Return to take each.
    const auto type = [](QAbstractSpinBox* box, const char* value) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(value));
        QTest::keyClick(box, Qt::Key_Return);
    };
    type(controls()->spinBox(1, ClassField::MeanX), row.typedMean);
    type(controls()->spinBox(2, ClassField::Covariance), row.typedCovariance);
    type(controls()->priorBox(), row.comma ? "0,3" : "0.3");
    settle();
    const theory::ExploredModel explored = explorer()->explored();
    EXPECT_EQ(explored.Class1.MeanX, -1.25);
    EXPECT_EQ(explored.Class2.Covariance, 0.05);
    EXPECT_EQ(explored.Prior1, 0.3);
    const std::int64_t samplesBefore = form->csrX1->count() + form->csrX1_un->count();
    const double storedMean = form->Mean1X;

    click(controls()->usePage2Button());
    EXPECT_EQ(form->PageControl1->currentWidget(), form->TabSheet2);
    EXPECT_EQ(form->mu1X->text(), QString::fromLatin1(row.meanText));
    EXPECT_EQ(form->S2_12->text(), QString::fromLatin1(row.covarianceText));
    EXPECT_EQ(form->S2_21->text(), QString::fromLatin1(row.covarianceText));
    EXPECT_EQ(form->edPw1->text(), QString::fromLatin1(row.prior1Text));
    EXPECT_EQ(form->edPw2->text(), QString::fromLatin1(row.prior2Text));
    // Nothing generated yet.
    EXPECT_EQ(form->Mean1X, storedMean);
    EXPECT_EQ(form->csrX1->count() + form->csrX1_un->count(), samplesBefore);

    click(form->Button3);
    ASSERT_TRUE(reporter->errors.isEmpty()) << reporter->errors.join(u'\n').toStdString();
    EXPECT_EQ(form->Mean1X, -1.25);
    EXPECT_NEAR(form->Rho2 * form->Sigma2X * form->Sigma2Y, 0.05, 1e-15);
    EXPECT_EQ(form->Prior1, 0.3);
    showTheory();
    EXPECT_TRUE(explorer()->showsLastGenerate());
    EXPECT_FALSE(greyed(TwoClassPanel::MeasuredColumn));
}

INSTANTIATE_TEST_SUITE_P(
    Locales, ExploreLocaleTest,
    ::testing::Values(LocaleRow{"c_locale", false, "-1.25", "0.05", "-1.25", "0.05", "0.3", "0.7"},
                      LocaleRow{"comma", true, "-1,25", "0,05", "-1,25", "0,05", "0,3", "0,7"}),
    [](const ::testing::TestParamInfo<LocaleRow>& row) { return std::string(row.param.what); });

TEST_F(ExploreTest, ANewGenerateSetsTheExploredModelAndTheSliderMovesThePrior) {
    generate();
    controls()->priorSlider()->setValue(900);
    settle();
    EXPECT_EQ(explorer()->explored().Prior1, 0.9);
    EXPECT_EQ(controls()->prior2Label()->text(), QStringLiteral("P(w2) = 0.1"));
    EXPECT_EQ(controls()->priorBox()->value(), 0.9);
    EXPECT_FALSE(explorer()->showsLastGenerate());
    // A Generate of another model on page 2: the page now explores that one.
    form->PageControl1->setCurrentWidget(form->TabSheet2);
    form->mu2X->setText(QStringLiteral("2"));
    click(form->Button3);
    showTheory();
    EXPECT_TRUE(explorer()->showsLastGenerate());
    EXPECT_EQ(explorer()->explored().Class2.MeanX, 2.0);
    EXPECT_EQ(explorer()->explored().Prior1, 0.5);
}

// The slider's keys move the prior in steps a student can follow: a hundredth for an arrow, a
// tenth for a page, from any prior (a dragged one in thousandths too).
TEST_F(ExploreTest, TheSliderKeysStepTheExploredPriorByAHundredthAndATenth) {
    showTheory();
    const struct {
        int start;
        Qt::Key key;
        double prior;
    } rows[] = {
        {500, Qt::Key_Right, 0.51},   {500, Qt::Key_Left, 0.49},   {500, Qt::Key_PageUp, 0.6},
        {500, Qt::Key_PageDown, 0.4}, {123, Qt::Key_Right, 0.133}, {950, Qt::Key_PageUp, 0.999},
        {15, Qt::Key_Left, 0.005},
    };
    QSlider* slider = controls()->priorSlider();
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.start << " key " << row.key);
        slider->setValue(row.start);
        settle();
        QTest::keyClick(slider, row.key);
        settle();
        EXPECT_DOUBLE_EQ(explorer()->explored().Prior1, row.prior);
        EXPECT_EQ(slider->value(), static_cast<int>(std::lround(row.prior * 1000)));
    }
}

// Ctrl+Tab and Ctrl+PageDown turn the Theory page's tabs wherever the focus is, a drop-down or a
// spin box among them, and leave the focused control's value as it was; with Shift, or PageUp,
// back again.
TEST_F(ExploreTest, CtrlTabTurnsTheTabAndNeverTheFocusedControl) {
    showTheory();
    QTabWidget* tabs = page()->tabs();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->currentIndex(), 0);
    const struct {
        QKeyCombination keys;
        int turn;
    } rows[] = {
        {Qt::CTRL | Qt::Key_Tab, 1},
        {Qt::CTRL | Qt::Key_PageDown, 1},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, -1},
        {Qt::CTRL | Qt::Key_PageUp, -1},
    };
    QWidget* const focused[] = {controls()->presets(), controls()->spinBox(1, ClassField::MeanX),
                                controls()->priorSlider()};
    for (QWidget* widget : focused) {
        for (const auto& row : rows) {
            SCOPED_TRACE(::testing::Message()
                         << widget->objectName().toStdString() << " " << row.keys.toCombined());
            tabs->setCurrentIndex(0);
            settle();
            widget->setFocus();
            settle();
            ASSERT_TRUE(widget->hasFocus());
            const theory::ExploredModel before = explorer()->explored();
            const int preset = controls()->presets()->currentIndex();
            QTest::keyClick(widget, row.keys.key(), row.keys.keyboardModifiers());
            settle();
            EXPECT_EQ(tabs->currentIndex(), (row.turn + tabs->count()) % tabs->count());
            EXPECT_EQ(explorer()->explored(), before);
            EXPECT_EQ(controls()->presets()->currentIndex(), preset);
            EXPECT_EQ(form->PageControl1->currentWidget(), form->TabSheet4);
        }
    }
}

// The last Generate's samples on the model chart: every stride-th of each class, split by the
// shown model's rule, with the counts over all of them; while the model is the Generate's the
// counts and the misclassified samples are the footer's, and a moved model judges them anew.
struct SamplesRow {
    int perClass;
    int stride;
};

class ExploreSamplesTest : public ExploreTest, public ::testing::WithParamInterface<SamplesRow> {
protected:
    const TChartSeries* titled(const QString& title) const {
        for (const TChartSeries* series : chart()->seriesList()) {
            if (series->title() == title) {
                return series;
            }
        }
        return nullptr;
    }
    static Points sorted(Points points) {
        std::sort(points.begin(), points.end());
        return points;
    }
    // The samples of a class drawn, right and wrong, and the wrong ones alone.
    Points drawn(int classIndex) const {
        const QString name = QStringLiteral("Class %1 samples").arg(classIndex);
        Points all = pointsOf(*titled(name));
        const Points wrong = pointsOf(*titled(name + QStringLiteral(", misclassified")));
        all.insert(all.end(), wrong.begin(), wrong.end());
        return sorted(all);
    }
    Points wrongDrawn(int classIndex) const {
        return sorted(
            pointsOf(*titled(QStringLiteral("Class %1 samples, misclassified").arg(classIndex))));
    }
    QString counts(std::int64_t wrong1, std::int64_t wrong2) const {
        QString text = QStringLiteral("Under this rule: %1 of class 1 and %2 of class 2 "
                                      "misclassified (crosses)")
                           .arg(wrong1)
                           .arg(wrong2);
        if (GetParam().stride > 1) {
            text += QStringLiteral("; one sample in %1 drawn").arg(GetParam().stride);
        }
        return text + u'.';
    }
};

TEST_P(ExploreSamplesTest, AreDrawnJudgedByTheShownRuleWithTheFootersCounts) {
    const SamplesRow& row = GetParam();
    QCheckBox* box = panel()->samplesBox();
    showTheory();
    EXPECT_FALSE(box->isEnabled()) << "no Generate, no samples";
    form->UpDown2->setValue(row.perClass);
    generate();
    ASSERT_TRUE(box->isEnabled());
    EXPECT_EQ(titled(QStringLiteral("Class 1 samples")), nullptr);
    box->click();
    settle();
    ASSERT_TRUE(box->isChecked());
    ASSERT_NE(titled(QStringLiteral("Class 1 samples")), nullptr);

    const int wrong1 = form->csrX1_un->count();
    const int wrong2 = form->csrX2_un->count();
    ASSERT_GT(wrong1 + wrong2, 0) << "the classes overlap: some samples are misclassified";
    EXPECT_TRUE(panel()->sampleCountsLabel()->isVisible());
    EXPECT_EQ(panel()->sampleCountsLabel()->text(), counts(wrong1, wrong2));
    // Each sample in its class's colour, pen and fill: a dot this small shows only its pen.
    for (const int c : {1, 2}) {
        for (const QString& suffix : {QString(), QStringLiteral(", misclassified")}) {
            const TChartSeries* series = titled(QStringLiteral("Class %1 samples").arg(c) + suffix);
            ASSERT_NE(series, nullptr);
            const SeriesLook look = series->look();
            EXPECT_TRUE(look.ownMarkerColors);
            EXPECT_EQ(look.markerPenColor, series->color());
            EXPECT_EQ(look.markerFillColor, series->color());
            EXPECT_NE(series->color(), QColor(Qt::black));
        }
    }
    const auto everyStride = [&](const std::vector<SamplePoint>& samples) {
        Points picked;
        for (std::size_t i = 0; i < samples.size(); i += static_cast<std::size_t>(row.stride)) {
            picked.emplace_back(samples[i].X, samples[i].Y);
        }
        return sorted(picked);
    };
    EXPECT_EQ(drawn(1), everyStride(form->X1Samples));
    EXPECT_EQ(drawn(2), everyStride(form->X2Samples));
    if (row.stride == 1) {
        // All drawn: the crosses are page 2's misclassified samples.
        EXPECT_EQ(wrongDrawn(1), sorted(pointsOf(*form->csrX1_un)));
        EXPECT_EQ(wrongDrawn(2), sorted(pointsOf(*form->csrX2_un)));
    }

    // A prior near 1 gives class 1 nearly everything: the same samples, judged anew.
    controls()->priorSlider()->setValue(999);
    settle();
    EXPECT_EQ(drawn(1), everyStride(form->X1Samples));
    EXPECT_LE(wrongDrawn(1).size(), pointsOf(*form->csrX1_un).size());
    EXPECT_GT(wrongDrawn(2).size(), pointsOf(*form->csrX2_un).size());
    EXPECT_NE(panel()->sampleCountsLabel()->text(), counts(wrong1, wrong2));
    click(controls()->backButton());
    settle();
    EXPECT_EQ(panel()->sampleCountsLabel()->text(), counts(wrong1, wrong2));

    box->click();
    settle();
    EXPECT_EQ(titled(QStringLiteral("Class 1 samples")), nullptr);
    EXPECT_EQ(titled(QStringLiteral("Class 2 samples, misclassified")), nullptr);
    EXPECT_FALSE(panel()->sampleCountsLabel()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Sizes, ExploreSamplesTest,
                         ::testing::Values(SamplesRow{300, 1}, SamplesRow{5000, 3}),
                         [](const ::testing::TestParamInfo<SamplesRow>& row) {
                             return "per_class_" + std::to_string(row.param.perClass);
                         });

// The curves of the shown model, each with its own rule marked; the measured point only while
// the model is the last Generate's.
TEST_F(ExploreTest, TheCurveChartsHoldTheExactCurvesOfTheShownModel) {
    generate();
    const auto curvesOf = [](const theory::TwoClassModel& m) {
        return theory::model_curves(m, theory::exact_class_errors(m));
    };
    const auto seriesTitled = [](const TChart* chart, const QString& title) -> TChartSeries* {
        for (TChartSeries* series : chart->seriesList()) {
            if (series->title() == title) {
                return series;
            }
        }
        return nullptr;
    };
    theory::ModelCurves want = curvesOf(explorer()->shownModel());
    TChart* risk = page()->riskChart();
    TChart* roc = page()->rocChart();
    // The Decisions tab draws the risk curve of its loss matrix, the zero-one loss's to start
    // with (its tests check the curve): the model's own point is one of its vertices.
    const Points riskCurve = pointsOf(*risk->seriesList().front());
    EXPECT_NE(
        std::find(riskCurve.begin(), riskCurve.end(), std::pair(want.RiskAt.X, want.RiskAt.Y)),
        riskCurve.end());
    EXPECT_EQ(pointsOf(*seriesTitled(risk, QStringLiteral("This model"))),
              (Points{{want.RiskAt.X, want.RiskAt.Y}}));
    EXPECT_EQ(pointsOf(*seriesTitled(roc, QStringLiteral("This model"))),
              (Points{{want.RocAt.X, want.RocAt.Y}}));
    // The footer's counts: (e1 / N, 1 - e2 / N) on the ROC.
    const TChartSeries* measured = seriesTitled(roc, QStringLiteral("Measured"));
    ASSERT_NE(measured, nullptr);
    EXPECT_DOUBLE_EQ(measured->xValue(0), form->csrX1_un->count() / 100.0);
    EXPECT_DOUBLE_EQ(measured->yValue(0), 1 - form->csrX2_un->count() / 100.0);

    controls()->spinBox(2, ClassField::VarianceY)->setValue(0.4);
    settle();
    want = curvesOf(explorer()->shownModel());
    EXPECT_EQ(pointsOf(*seriesTitled(risk, QStringLiteral("This model"))),
              (Points{{want.RiskAt.X, want.RiskAt.Y}}));
    EXPECT_EQ(seriesTitled(roc, QStringLiteral("Measured")), nullptr);
    EXPECT_EQ(seriesTitled(risk, QStringLiteral("Measured")), nullptr);
}

// After page-2 Test the chart marks the point and the page lists what the model says of it.
TEST_F(ExploreTest, ATestedPointIsMarkedWithItsDiscriminantsPosteriorsAndDistances) {
    generate();
    EXPECT_EQ(panel()->testedLabel()->text(), QStringLiteral("No point tested yet."));
    form->PageControl1->setCurrentWidget(form->TabSheet2);
    form->tstX->setText(QStringLiteral("0.5"));
    form->tstY->setText(QStringLiteral("0.25"));
    click(form->Button4);
    ASSERT_EQ(reporter->messages, QStringList{QStringLiteral("Belogs to Class 1")});
    showTheory();
    EXPECT_EQ(testedPoints(), (Points{{0.5, 0.25}}));
    const TestedPointDiscriminants g =
        tested_point_discriminants(explorer()->shownModel(), {0.5, 0.25});
    const theory::TestedPointFigures f =
        theory::tested_point_figures(explorer()->shownModel(), {0.5, 0.25}, g.G1, g.G2);
    const auto shown = [](const theory::Figure& figure) {
        return QString::fromStdString(theory::readable4_text(figure, "."));
    };
    const QString label = panel()->testedLabel()->text();
    EXPECT_EQ(label, QStringLiteral("Tested point (0.5; 0.25), the cross on the chart: g1 = %1, g2 "
                                    "= %2; P(w1 | x) = %3, "
                                    "P(w2 | x) = %4; Mahalanobis distance to class 1 %5, to "
                                    "class 2 %6.")
                         .arg(shown(f.G1), shown(f.G2), shown(f.Posterior1), shown(f.Posterior2),
                              shown(f.Mahalanobis1), shown(f.Mahalanobis2)));
    // The discriminants are those Test compared.
    EXPECT_EQ(f.G1.value(), form->Discriminant1({0.5, 0.25}, form->Prior1));
    EXPECT_GT(f.Posterior1.value(), 0.5);
}

// A click on the chart away from the handles tests that point here, as page-2 Test would, and
// leaves page 2's boxes, its stored point and its footer as they were; a zoom drag still zooms.
TEST_F(ExploreTest, AClickOnTheChartTestsThatPointAndLeavesPageTwoAlone) {
    generate();
    const QString boxX = form->tstX->text();
    const QString boxY = form->tstY->text();
    const QStringList footer = form->Chart3->Foot().lines();
    // Between the means, well away from every handle.
    const QRect plot = chart()->layoutRects().plot;
    const QPoint at(plot.left() + plot.width() / 5, plot.top() + plot.height() / 5);
    const SamplePoint point{chart()->xAxis->pixelToCoord(at.x()),
                            chart()->yAxis->pixelToCoord(at.y())};
    const QCPRange before = chart()->xAxis->range();
    QTest::mouseClick(chart(), Qt::LeftButton, Qt::NoModifier, at);
    settle();
    EXPECT_EQ(chart()->xAxis->range(), before) << "a click is not a zoom";
    EXPECT_EQ(testedPoints(), (Points{{point.X, point.Y}}));
    const TestedPointDiscriminants g = tested_point_discriminants(explorer()->shownModel(), point);
    const theory::TestedPointFigures f =
        theory::tested_point_figures(explorer()->shownModel(), point, g.G1, g.G2);
    EXPECT_THAT(panel()->testedLabel()->text().toStdString(),
                ::testing::HasSubstr("g1 = " + theory::readable4_text(f.G1, ".")));
    EXPECT_EQ(form->tstX->text(), boxX);
    EXPECT_EQ(form->tstY->text(), boxY);
    EXPECT_EQ(form->Chart3->Foot().lines(), footer);
    EXPECT_TRUE(reporter->messages.isEmpty());
    // A later command that tests nothing keeps the clicked point; page-2 Test replaces it.
    controls()->spinBox(1, ClassField::MeanY)->setValue(-0.5);
    settle();
    click(form->Button1);
    showTheory();
    EXPECT_EQ(testedPoints(), (Points{{point.X, point.Y}}));
    form->PageControl1->setCurrentWidget(form->TabSheet2);
    form->tstX->setText(QStringLiteral("0.5"));
    form->tstY->setText(QStringLiteral("0.25"));
    click(form->Button4);
    showTheory();
    EXPECT_EQ(testedPoints(), (Points{{0.5, 0.25}}));
}

TEST_F(ExploreTest, TheShownModelIsAnnouncedWhenItChanges) {
    generate();
    QSignalSpy changed(panel(), &TwoClassPanel::exploredModelChanged);
    controls()->spinBox(1, ClassField::MeanY)->setValue(-0.5);
    settle();
    ASSERT_GE(changed.count(), 1);
    const auto announced = changed.last().at(0).value<theory::TwoClassModel>();
    EXPECT_EQ(announced.Class1.MeanY, -0.5);
    EXPECT_EQ(panel()->exploredModel().Class1.MeanY, -0.5);
    EXPECT_EQ(panel()->exploredModel().Prior1 + panel()->exploredModel().Prior2, 1.0);
}

// Every control the page adds can be found by name, read out and explained, and the spin boxes
// take the keyboard's focus.
TEST_F(ExploreTest, EveryExploreControlIsNamedDescribedAndReachableByKeyboard) {
    showTheory();
    std::vector<QWidget*> inputs = {controls()->presets(), controls()->priorBox(),
                                    controls()->priorSlider(), controls()->usePage2Button(),
                                    controls()->backButton()};
    for (int c : {1, 2}) {
        for (const ClassField field : {ClassField::MeanX, ClassField::MeanY, ClassField::VarianceX,
                                       ClassField::VarianceY, ClassField::Covariance}) {
            inputs.push_back(controls()->spinBox(c, field));
        }
    }
    for (QWidget* input : inputs) {
        SCOPED_TRACE(input->objectName().toStdString());
        EXPECT_FALSE(input->objectName().isEmpty());
        EXPECT_FALSE(input->accessibleName().isEmpty());
        EXPECT_FALSE(input->toolTip().isEmpty());
        EXPECT_FALSE(input->accessibleDescription().isEmpty());
        EXPECT_TRUE(input->focusPolicy() & Qt::TabFocus);
    }
}

} // namespace
