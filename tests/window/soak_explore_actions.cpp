// Soak actions on the Theory page's explored model: handles dragged (also far beyond where a
// covariance stays positive definite), spin boxes typed into and stepped with extreme values,
// presets, the prior slider, "Use on page 2" and "Back to last Generate".
#include "soak_fixture.h"

#include "theory/handles.h"
#include "theory/presets.h"
#include "theory_page/explore_controller.h"
#include "theory_page/explore_controls.h"
#include "theory_page/model_spin_box.h"

#include <QComboBox>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>

#include <array>
#include <cmath>
#include <string>

namespace {

const theory::ClassField ExploreFields[] = {
    theory::ClassField::MeanX, theory::ClassField::MeanY, theory::ClassField::VarianceX,
    theory::ClassField::VarianceY, theory::ClassField::Covariance};

// Numbers a student may try, the box's range or not.
const char* const ExploreNumbers[] = {"0",      "1",    "-1",    "0.5",    "1e-300", "1e300",
                                      "-1e300", "1e-7", "12345", "0.9999", "2",      "-0.25"};

} // namespace

void SoakTest::exploreAction() {
    TheoryPage* page = form->TabSheet4;
    form->PageControl1->setCurrentWidget(page);
    page->tabs()->setCurrentWidget(page->twoClassPanel());
    QCoreApplication::processEvents();
    TwoClassPanel* panel = page->twoClassPanel();
    ExploreControls* controls = panel->controls();
    ExploreController* explorer = panel->explorer();
    TChart* chart = panel->modelChart();
    switch (below(6)) {
    case 0:
    case 1: {
        const theory::ExploredModel& m = explorer->explored();
        const int classIndex = between(1, 2);
        const bool mean = chance(50);
        const theory::ExploredClass& c = classIndex == 1 ? m.Class1 : m.Class2;
        const SamplePoint at = mean ? theory::mean_handle(c) : theory::spread_handle(c);
        const QPoint from(static_cast<int>(std::lround(chart->xAxis->coordToPixel(at.X))),
                          static_cast<int>(std::lround(chart->yAxis->coordToPixel(at.Y))));
        const int reach = chance(15) ? 5000 : 300;
        const QPoint to = from + QPoint(between(-reach, reach), between(-reach, reach));
        note("explore: drag the " + std::string(mean ? "mean" : "spread") + " handle of class " +
             std::to_string(classIndex) + " from " + std::to_string(from.x()) + "," +
             std::to_string(from.y()) + " to " + std::to_string(to.x()) + "," +
             std::to_string(to.y()));
        drag(chart, from, to, Qt::LeftButton);
        break;
    }
    case 2: {
        const int classIndex = between(0, 2); // 0: the prior
        ModelSpinBox* box =
            classIndex == 0
                ? controls->priorBox()
                : controls->spinBox(
                      classIndex, ExploreFields[below(static_cast<int>(std::size(ExploreFields)))]);
        if (chance(50)) {
            const QString typed = QString::fromLatin1(
                ExploreNumbers[below(static_cast<int>(std::size(ExploreNumbers)))]);
            note("explore: type '" + typed.toStdString() + "' into " +
                 box->objectName().toStdString());
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, typed);
            QTest::keyClick(box, Qt::Key_Return);
        } else {
            const int steps = between(-12, 12);
            note("explore: step " + box->objectName().toStdString() + " by " +
                 std::to_string(steps));
            box->stepBy(steps);
        }
        break;
    }
    case 3: {
        const int index = below(static_cast<int>(theory::explore_presets().size()));
        note("explore: preset " + controls->presets()->itemText(index).toStdString());
        controls->presets()->setCurrentIndex(index);
        Q_EMIT controls->presets()->activated(index);
        break;
    }
    case 4: {
        const int value = between(0, 1000);
        note("explore: prior slider to " + std::to_string(value));
        controls->priorSlider()->setValue(value);
        break;
    }
    default: {
        QPushButton* button = chance(50) ? controls->usePage2Button() : controls->backButton();
        note("explore: click " + button->text().toStdString());
        QTest::mouseClick(button, Qt::LeftButton);
        break;
    }
    }
    QCoreApplication::processEvents();
    // A model the page moved stays one it can show, unless it took the problem over from where
    // it started (page 2 takes priors whose normalised P(w1) rounds to 0 or 1, and the handles
    // are then not offered); and no figure reads "nan" or "inf". Each class and the prior are
    // judged on their own: with both classes wrong at the start, a change that mends class 1
    // leaves class 2's problem, which the start had too.
    if (!explorer->showsLastGenerate()) {
        const theory::ExploredClass fine{0, 0, 1, 1, 0};
        const auto problems = [&fine](const theory::ExploredModel& m) {
            return std::array<std::string, 3>{
                theory::explored_model_problem({m.Class1, fine, 0.5}),
                theory::explored_model_problem({fine, m.Class2, 0.5}),
                theory::explored_model_problem({fine, fine, m.Prior1})};
        };
        const std::array<std::string, 3> now = problems(explorer->explored());
        const std::array<std::string, 3> start = problems(explorer->origin());
        for (std::size_t part = 0; part < now.size(); ++part) {
            if (!now[part].empty()) {
                ASSERT_EQ(now[part], start[part]);
            }
        }
    }
    const QTableWidget* table = page->twoClassTable();
    for (int r = 0; r < table->rowCount(); ++r) {
        for (int c = 0; c < table->columnCount(); ++c) {
            const QString cell = table->item(r, c)->text();
            ASSERT_FALSE(cell.contains(QStringLiteral("nan")) ||
                         cell.contains(QStringLiteral("inf")))
                << cell.toStdString();
        }
    }
}
