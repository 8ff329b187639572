// Writes PNGs of both pages after a run of each page's commands, for people to look at.
#include "support/form_fixture.h"
#include "theory_page/explore_controls.h"
#include "theory_page/model_spin_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPixmap>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>

#include <cmath>

namespace {

// Pictures go to GAUSSBAYES_SCREENSHOT_DIR, or the temporary folder.
class ScreenshotTest : public FormTest {
protected:
    static QString folder() {
        const QString dir = qEnvironmentVariable("GAUSSBAYES_SCREENSHOT_DIR", QDir::tempPath());
        EXPECT_TRUE(QDir().mkpath(dir));
        return dir;
    }
    // The window at its designed size after a page-2 Generate of 1000 per class.
    void generateOnPageTwo() {
        form->resize(688, 541);
        form->show();
        form->UpDown2->setValue(1000);
        click(form->Button3);
    }
};

TEST_F(ScreenshotTest, WritesBothPages) {
    const QString dir = folder();
    form->resize(688, 541);
    form->show();
    form->PageControl1->setCurrentWidget(form->TabSheet1);
    click(form->Button1);
    click(form->Button2);
    QCoreApplication::processEvents();
    const QString page1 = dir + QStringLiteral("/page1.png");
    EXPECT_TRUE(form->grab().save(page1));
    form->PageControl1->setCurrentWidget(form->TabSheet2);
    click(form->Button3);
    QCoreApplication::processEvents();
    const QString page2 = dir + QStringLiteral("/page2.png");
    EXPECT_TRUE(form->grab().save(page2));
    EXPECT_TRUE(QPixmap(page1).width() > 0);
    EXPECT_TRUE(QPixmap(page2).width() > 0);
}

} // namespace

namespace {

TEST_F(ScreenshotTest, WritesTheChartEditorAndThe3DView) {
    const QString dir = folder();
    form->resize(688, 541);
    form->show();
    for (int i = 0; i < 40; ++i) {
        form->csrX1->addXY(i * 0.1, std::sin(i * 0.3));
        form->csrX2->addXY(i * 0.1, std::cos(i * 0.3));
        form->csrBoundary->addXY(i * 0.1, 0.2);
    }
    form->csrX1->updateLook([](SeriesLook& l) { l.marksVisible = true; });
    form->Chart3->updateSettings([&](ChartSettings& s) { s.view3D = true; });
    form->Chart3->updateSettings([&](ChartSettings& s) { s.backWallFilled = true; });
    form->Chart3->updateSettings(
        [&](ChartSettings& s) { s.backWallColor = QColor(235, 235, 255); });
    QCoreApplication::processEvents();
    const QString chart = dir + QStringLiteral("/chart3-3d.png");
    EXPECT_TRUE(form->Chart3->grab().save(chart));
    TChartEditor* chart3Editor = form->editorOf(form->Chart3);
    chart3Editor->reload();
    chart3Editor->setModal(false);
    chart3Editor->show();
    QCoreApplication::processEvents();
    const QString editor = dir + QStringLiteral("/chart-editor.png");
    EXPECT_TRUE(chart3Editor->grab().save(editor));
    chart3Editor->hide();
    EXPECT_GT(QPixmap(chart).width(), 0);
    EXPECT_GT(QPixmap(editor).width(), 0);
}

} // namespace

namespace {

// The Theory page after both pages' commands, at the designed size and at 640 x 480.
TEST_F(ScreenshotTest, WritesTheTheoryPage) {
    const QString dir = folder();
    generateOnPageTwo();
    form->PageControl1->setCurrentWidget(form->TabSheet1);
    form->UpDown1->setValue(1000);
    click(form->Button1);
    click(form->Button2);
    ASSERT_TRUE(reporter->errors.isEmpty());
    form->PageControl1->setCurrentWidget(form->TabSheet4);
    QCoreApplication::processEvents();
    const QString designed = dir + QStringLiteral("/theory.png");
    EXPECT_TRUE(form->grab().save(designed));
    form->TabSheet4->tabs()->setCurrentWidget(form->TabSheet4->generatorPanel());
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->grab().save(dir + QStringLiteral("/theory-generators.png")));
    form->TabSheet4->tabs()->setCurrentWidget(form->TabSheet4->twoClassPanel());
    form->resize(640, 480);
    QCoreApplication::processEvents();
    const QString small = dir + QStringLiteral("/theory-640x480.png");
    EXPECT_TRUE(form->grab().save(small));
    EXPECT_EQ(QPixmap(designed).size(), QSize(688, 541) * form->devicePixelRatio());
    EXPECT_EQ(QPixmap(small).size(), QSize(640, 480) * form->devicePixelRatio());
}

} // namespace

namespace {

// The explored model: a textbook case chosen, moved away from the last Generate, with a tested
// point, at the designed size and at 640 x 480.
TEST_F(ScreenshotTest, WritesTheExploredModel) {
    const QString dir = folder();
    generateOnPageTwo();
    form->tstX->setText(QStringLiteral("0.5"));
    form->tstY->setText(QStringLiteral("0.25"));
    click(form->Button4);
    ASSERT_TRUE(reporter->errors.isEmpty());
    form->PageControl1->setCurrentWidget(form->TabSheet4);
    QCoreApplication::processEvents();
    QComboBox* presets = form->TabSheet4->exploreControls()->presets();
    const int index = presets->findText(QStringLiteral("Different covariances"));
    ASSERT_GE(index, 0);
    presets->setCurrentIndex(index);
    Q_EMIT presets->activated(index);
    QCoreApplication::processEvents();
    const QString designed = dir + QStringLiteral("/theory-explore.png");
    EXPECT_TRUE(form->grab().save(designed));
    form->resize(640, 480);
    QCoreApplication::processEvents();
    const QString small = dir + QStringLiteral("/theory-explore-640x480.png");
    EXPECT_TRUE(form->grab().save(small));
    EXPECT_EQ(QPixmap(designed).size(), QSize(688, 541) * form->devicePixelRatio());
    EXPECT_EQ(QPixmap(small).size(), QSize(640, 480) * form->devicePixelRatio());
}

// The Learning tab with its curves after a page-2 Generate, at the designed size and at
// 640 x 480, and the two-class chart with the estimated boundaries over the true one.
TEST_F(ScreenshotTest, WritesTheLearningTab) {
    const QString dir = folder();
    form->resize(688, 541);
    form->show();
    form->UpDown2->setValue(50);
    click(form->Button3);
    ASSERT_TRUE(reporter->errors.isEmpty());
    LearningPanel* learning = form->TabSheet4->learningPanel();
    // Fewer repetitions than the default, for the sanitizers' speed.
    learning->repetitionsBox()->setValue(20);
    for (std::size_t rule = 0; rule < 4; ++rule) {
        learning->boundaryBox(rule)->setChecked(true);
    }
    form->TabSheet4->tabs()->setCurrentWidget(learning);
    form->PageControl1->setCurrentWidget(form->TabSheet4);
    QSignalSpy finished(learning, &LearningPanel::curvesFinished);
    ASSERT_TRUE(finished.wait(60000));
    QCoreApplication::processEvents();
    const QString designed = dir + QStringLiteral("/theory-learning.png");
    EXPECT_TRUE(form->grab().save(designed));
    form->resize(640, 480);
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->grab().save(dir + QStringLiteral("/theory-learning-640x480.png")));
    form->resize(688, 541);
    form->TabSheet4->tabs()->setCurrentWidget(form->TabSheet4->twoClassPanel());
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->grab().save(dir + QStringLiteral("/theory-estimated-boundaries.png")));
    EXPECT_EQ(QPixmap(designed).size(), QSize(688, 541) * form->devicePixelRatio());
}

// The Decisions tab after a page-2 Generate with a loss that makes missing class 2 costly, at
// the designed size, a large window and 640 x 480, and the two-class tab with its boundaries
// and the reject region drawn.
TEST_F(ScreenshotTest, WritesTheDecisionsTab) {
    const QString dir = folder();
    generateOnPageTwo();
    ASSERT_TRUE(reporter->errors.isEmpty());
    DecisionsPanel* decisions = form->TabSheet4->decisionsPanel();
    decisions->lossBox(2)->setValue(3);
    decisions->minimumRiskBoundaryBox()->setChecked(true);
    decisions->neymanPearsonBoundaryBox()->setChecked(true);
    decisions->rejectRegionBox()->setChecked(true);
    form->TabSheet4->tabs()->setCurrentWidget(decisions);
    form->PageControl1->setCurrentWidget(form->TabSheet4);
    QCoreApplication::processEvents();
    const QString designed = dir + QStringLiteral("/theory-decisions.png");
    EXPECT_TRUE(form->grab().save(designed));
    form->resize(1500, 1100);
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->grab().save(dir + QStringLiteral("/theory-decisions-large.png")));
    form->resize(640, 480);
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->grab().save(dir + QStringLiteral("/theory-decisions-640x480.png")));
    form->resize(688, 541);
    form->TabSheet4->tabs()->setCurrentWidget(form->TabSheet4->twoClassPanel());
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->grab().save(dir + QStringLiteral("/theory-decision-regions.png")));
    EXPECT_EQ(QPixmap(designed).size(), QSize(688, 541) * form->devicePixelRatio());
}

} // namespace
