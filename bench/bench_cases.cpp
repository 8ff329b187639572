#include "bench.h"

#include "main/form1.h"
#include "recog/random.h"

#include <QCoreApplication>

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
    // The same with the listing completed in the text box before the clock stops, rather than
    // the box showing its first lines and adding the rest from the event loop.
    cases.push_back({"page1_generate_full_memo", "10000", cases.back().prepare, [](TForm1& form) {
                         form.Button1Click(nullptr);
                         form.Memo1->completeText();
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
                         form.Memo1->completeText();
                         settle();
                     },
                     [](TForm1& form) {
                         form.Button2Click(nullptr);
                         settle();
                     }});
    return cases;
}
