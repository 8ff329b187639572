#pragma once

#include <functional>
#include <string>
#include <vector>

class TForm1;

// One timed case: prepare() runs untimed before every repetition on a fresh window, run() is
// the timed command including whatever it takes for the window to show the result.
struct BenchCase {
    std::string name;  // "page1_generate"
    std::string label; // what follows "n=", e.g. "10000" or "10000 classes=default"
    std::function<void(TForm1&)> prepare;
    std::function<void(TForm1&)> run;
};

std::vector<BenchCase> benchCases();
// The Learning tab's cases (bench_learning.cpp), which benchCases() appends.
std::vector<BenchCase> learningBenchCases();

// Lets queued work (the chart refreshes) run, as the event loop does after a command.
void settle();
