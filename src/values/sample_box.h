#pragma once

#include "values/sample_point.h"

// The bounding box of one page-2 run's samples. The start values lie a little inside the
// double range (bit patterns 7FEE42D130773B76 and FFEE42D130773B76), so a run without samples
// leaves a box whose maximum is below its minimum.
struct SampleBox {
    double MinX = 1.7e308;
    double MaxX = -1.7e308;
    double MinY = 1.7e308;
    double MaxY = -1.7e308;

    // A bound stays only when it is strictly beyond the value; otherwise it takes the value, so
    // of -0 and +0 the later one wins.
    static double lower(double bound, double value) { return bound < value ? bound : value; }
    static double upper(double bound, double value) { return bound > value ? bound : value; }

    // Takes in the two samples of one index: MinX with the class-1 x, then the class-2 x, then
    // MaxX the same way, then MinY and MaxY with the y values.
    void include(const SamplePoint& class1, const SamplePoint& class2) {
        MinX = lower(lower(MinX, class1.X), class2.X);
        MaxX = upper(upper(MaxX, class1.X), class2.X);
        MinY = lower(lower(MinY, class1.Y), class2.Y);
        MaxY = upper(upper(MaxY, class1.Y), class2.Y);
    }

    // Takes in the box of samples that came after this box's, as if they had been included one
    // by one: of equal bounds the later one wins here too.
    void include(const SampleBox& later) {
        MinX = lower(MinX, later.MinX);
        MaxX = upper(MaxX, later.MaxX);
        MinY = lower(MinY, later.MinY);
        MaxY = upper(MaxY, later.MaxY);
    }
};
