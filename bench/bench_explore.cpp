// The Theory page's explored model: one frame of a drag.
#include "bench.h"

#include "chart/tchart.h"
#include "recog/random.h"
#include "theory/handles.h"
#include "theory/presets.h"
#include "theory_page/decisions_panel.h"
#include "theory_page/explore_controller.h"
#include "theory_page/explore_controls.h"
#include "theory_page/model_spin_box.h"
#include "theory_page/theory_page.h"
#include "theory_page/two_class_panel.h"
#include "window/form1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMouseEvent>
#include <QTabWidget>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

struct EventTimer : QObject {
    std::map<std::string, double> total;
    bool eventFilter(QObject* o, QEvent* e) override {
        (void)o;
        (void)e;
        return false;
    }
};

void sendMouse(TChart* chart, QEvent::Type type, QPointF at, Qt::MouseButton button,
               Qt::MouseButtons held) {
    QMouseEvent event(type, at, chart->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(chart, &event);
}

QPointF pixelOf(const TChart* chart, SamplePoint p) {
    return {chart->xAxis->coordToPixel(p.X), chart->yAxis->coordToPixel(p.Y)};
}

// Where the drag is, between the untimed press and the timed move.
struct DragState {
    QPointF at;
};

} // namespace

void appendExploreCases(std::vector<BenchCase>& cases) {
    // One move of a drag of class 1's mean on the Theory page after a page-2 Generate of 10,000
    // per class, as the mouse delivers it: the explored model, every figure of the table and
    // the labels, both exact curves, the ellipses, boundary and shaded regions, and the replot
    // of the model chart and of both curve charts. Two models: the start values (a line) and
    // the "Hyperbola" preset, whose boundary is traced over the grid and whose curves need the
    // most rays. The press and a first move, which greys the measured columns and shows the
    // note once for the whole drag, come before the clock. A third case drags the start model
    // after the Decisions tab has been shown with a loss that is not zero-one and all it draws
    // on the model chart asked for: its figures, both boundaries and the reject region follow
    // every move. "samples": the start model with the Generate's samples drawn, 2,000 of each
    // class judged and drawn at every move, all 10,000 counted.
    for (const std::string_view model : {"start", "hyperbola", "decisions", "samples"}) {
        const auto drag = std::make_shared<DragState>();
        cases.push_back(
            {"theory_explore_frame", "10000 model=" + std::string(model),
             [model, drag](TForm1& form) {
                 form.PageControl1->setCurrentWidget(form.TabSheet2);
                 form.UpDown2->setValue(10000);
                 UniformState = 0;
                 form.Button3Click(nullptr);
                 form.PageControl1->setCurrentWidget(form.TabSheet4);
                 settle();
                 if (model == "decisions") {
                     DecisionsPanel* decisions = form.TabSheet4->decisionsPanel();
                     form.TabSheet4->tabs()->setCurrentWidget(decisions);
                     settle();
                     decisions->lossBox(2)->setValue(3);
                     decisions->minimumRiskBoundaryBox()->setChecked(true);
                     decisions->neymanPearsonBoundaryBox()->setChecked(true);
                     decisions->rejectRegionBox()->setChecked(true);
                     form.TabSheet4->tabs()->setCurrentWidget(form.TabSheet4->twoClassPanel());
                     settle();
                 }
                 TwoClassPanel* panel = form.TabSheet4->twoClassPanel();
                 if (model == "hyperbola") {
                     QComboBox* presets = panel->controls()->presets();
                     const int index = presets->findText(QStringLiteral("Hyperbola"));
                     presets->setCurrentIndex(index);
                     Q_EMIT presets->activated(index);
                     settle();
                 }
                 if (model == "samples") {
                     panel->samplesBox()->setChecked(true);
                     settle();
                 }
                 TChart* chart = panel->modelChart();
                 const SamplePoint mean = theory::mean_handle(panel->explorer()->explored().Class1);
                 drag->at = pixelOf(chart, mean);
                 sendMouse(chart, QEvent::MouseButtonPress, drag->at, Qt::LeftButton,
                           Qt::LeftButton);
                 settle();
                 drag->at += QPointF(3, -2);
                 sendMouse(chart, QEvent::MouseMove, drag->at, Qt::NoButton, Qt::LeftButton);
                 settle();
             },
             [drag](TForm1& form) {
                 TwoClassPanel* panel = form.TabSheet4->twoClassPanel();
                 const double before = panel->explorer()->explored().Class1.MeanX;
                 drag->at += QPointF(3, -2);
                 sendMouse(panel->modelChart(), QEvent::MouseMove, drag->at, Qt::NoButton,
                           Qt::LeftButton);
                 settle();
                 if (panel->explorer()->explored().Class1.MeanX == before) {
                     std::fprintf(stderr, "bench: theory_explore_frame did not move the mean\n");
                     std::exit(1);
                 }
             }});
    }
}
