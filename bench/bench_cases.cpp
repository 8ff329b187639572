#include "bench.h"

#include "recog/random.h"
#include "theory/decision_curves.h"
#include "theory/decision_table.h"
#include "theory/generator_figures.h"
#include "theory/model_chart.h"
#include "theory/two_class_figures.h"
#include "theory_page/theory_page.h"
#include "window/form1.h"

#include <QCoreApplication>
#include <QTextCursor>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

void settle() {
    QCoreApplication::processEvents();
}

std::vector<BenchCase> benchCases() {
    std::vector<BenchCase> cases;

    // Page-1 Generate: 10,000 samples from each generator, the memo, and the replot of the
    // line chart that the queued refresh makes.
    cases.push_back({"page1_generate", "10000",
                     [](TForm1& form) {
                         form.PageControl1->setCurrentWidget(form.TabSheet1);
                         form.UpDown1->setValue(10000);
                         UniformState = 0;
                     },
                     [](TForm1& form) {
                         form.Button1Click(nullptr);
                         settle();
                     }});
    // The same, then the listing scrolled to its last line: the whole listing is in the box
    // and the end of it laid out and painted before the clock stops.
    cases.push_back({"page1_generate_full_memo", "10000", cases.back().prepare, [](TForm1& form) {
                         form.Button1Click(nullptr);
                         form.Memo1->moveCursor(QTextCursor::End);
                         settle();
                     }});
    // Page-1 Histogram over 10,000 samples per generator with the start inputs (40 bins),
    // including the replot of the bar chart that the queued refresh makes.
    cases.push_back({"page1_histogram", "10000",
                     [](TForm1& form) {
                         form.PageControl1->setCurrentWidget(form.TabSheet1);
                         form.UpDown1->setValue(10000);
                         UniformState = 0;
                         form.Button1Click(nullptr);
                         settle();
                     },
                     [](TForm1& form) {
                         form.Button2Click(nullptr);
                         settle();
                     }});
    // Page-2 Generate with 10,000 samples per class: the model, the samples and their
    // classification, both memos, the boundary scan over 301 x 301 grid points, the footer and
    // the replot of the scatter chart (509 x 400 in the designed window).
    const auto page2 = [](bool equalClasses) {
        return [equalClasses](TForm1& form) {
            form.PageControl1->setCurrentWidget(form.TabSheet2);
            form.UpDown2->setValue(10000);
            if (equalClasses) { // class 2 = class 1: every grid point is marked
                form.mu2X->setText(QStringLiteral("0"));
                form.mu2Y->setText(QStringLiteral("0"));
            }
            UniformState = 0;
        };
    };
    const auto generate2 = [](TForm1& form) {
        form.Button3Click(nullptr);
        settle();
    };
    cases.push_back({"page2_generate", "10000 classes=default", page2(false), generate2});
    cases.push_back({"page2_generate", "10000 classes=equal", page2(true), generate2});
    // The chart editor over a full page-2 chart: 20,000 samples and, with equal classes,
    // 90,601 boundary marks. Opening reads the controls from the chart and paints the dialog;
    // it must not walk the points.
    const auto fullChart3 = [page2](TForm1& form) {
        page2(true)(form);
        form.Button3Click(nullptr);
        form.editorOf(form.Chart3);
        settle();
    };
    cases.push_back({"chart3_editor_open", "110601", fullChart3, [](TForm1& form) {
                         TChartEditor* editor = form.editorOf(form.Chart3);
                         editor->reload();
                         editor->grab();
                     }});
    // One replot of that chart with marks on the boundary series: at most 500 labels.
    cases.push_back({"chart3_marks_replot", "90601",
                     [fullChart3](TForm1& form) {
                         fullChart3(form);
                         form.csrBoundary->updateLook([](SeriesLook& l) { l.marksVisible = true; });
                         settle();
                     },
                     [](TForm1& form) {
                         form.Chart3->replot();
                     }});
    // One replot of that chart with the boundary made a bar series in the editor: 90,601 bars,
    // far narrower than a pixel each.
    cases.push_back({"chart3_boundary_bars_replot", "90601",
                     [fullChart3](TForm1& form) {
                         fullChart3(form);
                         form.csrBoundary->setKind(SeriesKind::Bar);
                         settle();
                     },
                     [](TForm1& form) {
                         form.Chart3->replot();
                     }});

    // The Theory page's figures from what the commands left, without the page itself: the
    // inputs are gathered untimed, the core's work is timed.
    // Two classes after a page-2 Generate of 10,000 per class with the start model: exact
    // errors, intervals, bounds, boundary conic and the model chart's curves.
    const auto twoClass = std::make_shared<theory::TwoClassResult>();
    cases.push_back(
        {"theory_two_class", "10000 classes=default",
         [page2, twoClass](TForm1& form) {
             page2(false)(form);
             form.Button3Click(nullptr);
             settle();
             theory::TwoClassResult& run = *twoClass;
             run.Model = {{form.Mean1X, form.Mean1Y, form.Sigma1X, form.Sigma1Y, form.Rho1},
                          {form.Mean2X, form.Mean2Y, form.Sigma2X, form.Sigma2Y, form.Rho2},
                          form.Prior1,
                          form.Prior2};
             run.SampleCount = static_cast<std::int64_t>(form.X1Samples.size());
             run.ErrorCount1 = run.ErrorCount2 = 0;
             for (const SamplePoint& s : form.X1Samples) {
                 run.ErrorCount1 +=
                     form.Discriminant2(s, form.Prior2) > form.Discriminant1(s, form.Prior1);
             }
             for (const SamplePoint& s : form.X2Samples) {
                 run.ErrorCount2 +=
                     form.Discriminant1(s, form.Prior1) > form.Discriminant2(s, form.Prior2);
             }
         },
         [twoClass](TForm1&) {
             const auto figures = theory::two_class_figures(*twoClass);
             const auto chart = theory::model_chart(twoClass->Model, figures.Boundary);
             if (!figures.Class1.Exact.defined() || chart.Boundary.empty()) {
                 std::fprintf(stderr, "bench: theory_two_class has no figures\n");
                 std::exit(1);
             }
         }});
    // The decisions for the start model after a page-2 Generate of 10,000 per class, with the
    // start settings (zero-one loss, alpha 0.05, d 0.2): every figure (the minimum-risk,
    // minimax, Neyman-Pearson and reject rules, their thresholds by root finding), the measured
    // column counted over the 20,000 samples, and the three curves (minimum risk with its
    // lines, ROC with the Neyman-Pearson point, Chow's error-reject curve).
    const auto decisionModel = std::make_shared<theory::TwoClassModel>();
    cases.push_back(
        {"theory_decisions", "10000 classes=default",
         [page2, decisionModel](TForm1& form) {
             page2(false)(form);
             form.Button3Click(nullptr);
             settle();
             *decisionModel = {{form.Mean1X, form.Mean1Y, form.Sigma1X, form.Sigma1Y, form.Rho1},
                               {form.Mean2X, form.Mean2Y, form.Sigma2X, form.Sigma2Y, form.Rho2},
                               form.Prior1,
                               form.Prior2};
         },
         [decisionModel](TForm1& form) {
             const auto figures = theory::decision_figures(*decisionModel, {});
             const auto table = theory::decision_table(
                 figures, theory::count_decisions(figures, form.X1Samples, form.X2Samples));
             const auto curves = theory::risk_and_roc_curves(figures);
             const auto chow = theory::chow_curve(figures);
             if (!table.MinimaxRisk.Measured.defined() || !table.RejectRisk.Inside ||
                 curves.Risk.Curve.empty() || !curves.Roc.NeymanPearsonAt || !chow.At) {
                 std::fprintf(stderr, "bench: theory_decisions has no figures\n");
                 std::exit(1);
             }
         }});
    // Both generators after a page-1 Generate of 10,000 and a Histogram with the start inputs:
    // moments, KS tests, QQ quantiles and the chi-square fits.
    const auto generators = std::make_shared<HistogramRange>();
    cases.push_back(
        {"theory_generators", "10000",
         [generators](TForm1& form) {
             form.PageControl1->setCurrentWidget(form.TabSheet1);
             form.UpDown1->setValue(10000);
             UniformState = 0;
             form.Button1Click(nullptr);
             form.Button2Click(nullptr);
             settle();
             *generators = {form.Edit2->text().toDouble(), form.Edit3->text().toDouble(),
                            form.Edit4->text().toDouble()};
         },
         [generators](TForm1& form) {
             const auto figures = theory::generator_figures(
                 {form.BoxMullerValues, form.RandgValues, form.Edit5->text().toDouble(),
                  form.Edit6->text().toDouble()},
                 theory::HistogramRun{*generators, form.BoxMullerCounts, form.RandgCounts});
             if (!figures.BoxMuller.Fit.PValue.defined() || !figures.Randg.Fit.PValue.defined()) {
                 std::fprintf(stderr, "bench: theory_generators has no fit: %s\n",
                              figures.BoxMuller.Fit.PValue.reason().c_str());
                 std::exit(1);
             }
         }});
    // Turning back to the Theory page after both pages' commands with 10,000 samples each
    // (page-2 Generate, page-1 Generate and Histogram), the page made at an earlier visit: both
    // parts' figures, the tables, and the paint of the model chart and of the QQ chart with its
    // 20,000 points. theory_page_first_show below times the first visit, which makes the page.
    cases.push_back({"theory_page_show", "10000",
                     [page2](TForm1& form) {
                         form.PageControl1->setCurrentWidget(form.TabSheet4);
                         settle();
                         page2(false)(form);
                         form.Button3Click(nullptr);
                         form.PageControl1->setCurrentWidget(form.TabSheet1);
                         form.UpDown1->setValue(10000);
                         form.Button1Click(nullptr);
                         form.Button2Click(nullptr);
                         settle();
                     },
                     [](TForm1& form) {
                         form.PageControl1->setCurrentWidget(form.TabSheet4);
                         settle();
                     }});
    // The first visit to the Theory page after a page-2 Generate of 10,000 per class: the page
    // makes its panels then (the window is built without them), computes the two-class figures
    // and paints the model chart with its curves.
    cases.push_back({"theory_page_first_show", "10000 classes=default",
                     [page2](TForm1& form) {
                         page2(false)(form);
                         form.Button3Click(nullptr);
                         settle();
                         if (form.TabSheet4->hasPanels()) {
                             std::fprintf(stderr, "bench: the Theory page was made before its "
                                                  "first show\n");
                             std::exit(1);
                         }
                     },
                     [](TForm1& form) {
                         form.PageControl1->setCurrentWidget(form.TabSheet4);
                         settle();
                     }});
    appendExploreCases(cases);
    for (BenchCase& learning : learningBenchCases()) {
        cases.push_back(std::move(learning));
    }
    return cases;
}
