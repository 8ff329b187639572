// The Learning tab's core: the table of rules learned from a page-2 Generate's samples, and the
// learning curves with their default settings.
#include "bench.h"

#include "learning/learning_curves.h"
#include "learning/learning_table.h"
#include "recog/random.h"
#include "window/form1.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

[[noreturn]] void fail(const char* what, const std::string& reason) {
    std::fprintf(stderr, "bench: %s: %s\n", what, reason.c_str());
    std::exit(1);
}

} // namespace

std::vector<BenchCase> learningBenchCases() {
    std::vector<BenchCase> cases;
    // The five rows for a page-2 Generate of 10,000 samples per class with the start model:
    // the estimates, the training errors of four rules over 20,000 samples, their exact errors
    // under the model, and the Bayes row.
    const auto run = std::make_shared<theory::TwoClassResult>();
    cases.push_back({"learning_table", "10000",
                     [run](TForm1& form) {
                         form.PageControl1->setCurrentWidget(form.TabSheet2);
                         form.UpDown2->setValue(10000);
                         UniformState = 0;
                         form.Button3Click(nullptr);
                         settle();
                         *run = {
                             {form.classParams1(), form.classParams2(), form.Prior1, form.Prior2},
                             form.csrX1_un->count(),
                             form.csrX2_un->count(),
                             static_cast<std::int64_t>(form.X1Samples.size())};
                     },
                     [run](TForm1& form) {
                         const theory::LearningTable table =
                             theory::learning_table(*run, form.X1Samples, form.X2Samples);
                         for (const theory::LearningRow& row : table.Estimated) {
                             if (!row.Exact.defined()) {
                                 fail("learning_table", row.Exact.reason());
                             }
                         }
                     }});
    // The learning curves of the start model as the tab computes them by default: 20 sizes from
    // 3 to 10,000 per class, 100 repetitions each, the quadratic and the linear rule, on every
    // core.
    cases.push_back({"learning_curve_default", "20x100 rules=2", [](TForm1&) {},
                     [](TForm1&) {
                         const theory::TwoClassModel start{
                             {0, 0, std::sqrt(0.1), std::sqrt(0.1), 0},
                             {1, 1, std::sqrt(0.1), std::sqrt(0.1), 0},
                             0.5,
                             0.5};
                         const theory::LearningCurves curves =
                             theory::learning_curves(start, theory::CurveSettings{});
                         if (!curves.Undefined.empty() || curves.Curves.size() != 2) {
                             fail("learning_curve_default", curves.Undefined);
                         }
                     }});
    return cases;
}
