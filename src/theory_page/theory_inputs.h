#pragma once

#include "theory/explored_model.h"
#include "theory/generator_figures.h"
#include "theory/two_class_figures.h"
#include "values/sample_point.h"

#include <optional>
#include <span>

// What the commands of pages 1 and 2 leave for the Theory page, handed to it whenever it is to
// be shown. The sample sets are the window's own arrays, read in place; everything else is a
// copy of a few numbers taken when a command ended.

// The samples of the last completed page-2 Generate, read in place from the window's arrays,
// or none with Held false when a later Generate stopped part-way after replacing some of them.
struct TwoClassSamples {
    std::span<const SamplePoint> Class1;
    std::span<const SamplePoint> Class2;
    bool Held = false;
};

// What the last page-1 commands left for the Theory page: the two sample sets (the window's own
// arrays, read in place) with the mean and standard deviation Generate used, and the last
// Histogram while the samples it counted are still those.
struct GeneratorInputs {
    std::optional<theory::GeneratorRun> Run;
    // False when Generate stopped part-way: the arrays then hold its samples up to the failure
    // and older values after it.
    bool Complete = true;
    std::optional<theory::HistogramRun> Histogram;
};

// What the window leaves for the two-class tab.
struct TwoClassInputs {
    // The last page-2 Generate that completed, and how many have completed: a new one sets the
    // explored model to its model.
    std::optional<theory::TwoClassResult> Run;
    int Runs = 0;
    // The point the last successful page-2 Test classified.
    std::optional<SamplePoint> TestedPoint;
    // Page 2's start values, the explored model before any Generate.
    theory::ExploredModel Start;
    // The last Generate's samples, drawn on the model chart when the student asks.
    TwoClassSamples Samples;
};

// Everything the page is computed from.
struct TheoryInputs {
    // The last page-2 Generate that completed.
    std::optional<theory::TwoClassResult> TwoClass;
    // How many page-2 Generates have completed: a new one sets the explored model to its model.
    int TwoClassRuns = 0;
    // The point the last successful page-2 Test classified.
    std::optional<SamplePoint> TestedPoint;
    // Page 2's start values, the explored model before any Generate.
    theory::ExploredModel Page2Start;
    // Its samples, while the window's arrays still hold them.
    TwoClassSamples Samples;
    GeneratorInputs Generators;
};
