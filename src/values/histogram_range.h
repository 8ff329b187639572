#pragma once

// The range of a page-1 Histogram as the command read it: N bins of width Bin from Min, bin j
// counting the samples v with floor((v - Min) / Bin) = j and Min <= v < Max, drawn as a bar
// centred at Min + j * Bin + Bin / 2. Max may cut the last bin: Min -2, Max 2, Bin 0.5 gives
// 9 bins, the ninth always empty.
struct HistogramRange {
    double Min = 0;
    double Max = 0;
    double Bin = 0;

    friend bool operator==(const HistogramRange&, const HistogramRange&) = default;
};
