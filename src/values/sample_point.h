#pragma once

// One page-2 sample, grid point or test point.
struct SamplePoint {
    double X = 0;
    double Y = 0;

    friend bool operator==(const SamplePoint&, const SamplePoint&) = default;
};
