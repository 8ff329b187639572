#pragma once

#include "experiment/discriminant.h"
#include "rtl/checked.h"
#include "rtl/parallel.h"
#include "values/point_list.h"
#include "values/sample_box.h"
#include "values/sample_point.h"

#include <cmath>
#include <memory>
#include <vector>

// The decision-boundary scan: a grid of 300 steps per axis over the samples' box, marking the
// points where the two discriminants lie within 0.05 of each other.

inline constexpr int BoundarySteps = 300;
// Every axis stops after this many values. An ordinary box reaches its maximum after 300 or
// 301 values anyway; the limit matters when the step is 0 (all samples share a coordinate) or
// so small beside the coordinates that adding it changes nothing (a box a few ulps wide at
// 1e16), where the coordinate would never pass the maximum.
inline constexpr int MaxAxisValues = BoundarySteps + 1;
// Absolute, in natural-log units: the extended value nearest to 0.05.
inline constexpr long double BoundaryTolerance = 0.05L;

// (max - min) / 300, formed in extended precision and rounded to double. For the start box
// of a run without samples it is negative, about -1.13e306.
double boundary_step(double min, double max);

// coordinate + step in extended precision, rounded to double.
inline double boundary_advance(double coordinate, double step) {
    return rtl::store_double(static_cast<long double>(coordinate) + step);
}

// |g2 - g1| < 0.05 with the difference in extended precision; exactly 0.05 is not marked.
inline bool on_boundary(double g2, double g1) {
    return std::fabs(static_cast<long double>(g2) - static_cast<long double>(g1)) <
           BoundaryTolerance;
}

// One grid point of the scan: g2 evaluated before g1, mark(x, y) when they are within the
// tolerance.
template <class G2, class G1, class Mark>
void scan_point(double x, double y, G2&& g2_at, G1&& g1_at, Mark&& mark) {
    const SamplePoint point{x, y};
    const double g2 = g2_at(point);
    const double g1 = g1_at(point);
    if (on_boundary(g2, g1)) {
        mark(x, y);
    }
}

// Visits x = MinX, MinX + StepX, ... (repeated addition, rounded to double after each step)
// while x <= MaxX, and for each x likewise y from MinY; the test follows the increment, so the
// first point is always (MinX, MinY). At each point g2 is evaluated before g1, and
// mark(x, y) receives the points on the boundary in the order visited: x ascending, then y.
template <class G2, class G1, class Mark>
void scan_boundary(const SampleBox& box, G2&& g2_at, G1&& g1_at, Mark&& mark) {
    const double stepX = boundary_step(box.MinX, box.MaxX);
    const double stepY = boundary_step(box.MinY, box.MaxY);
    double x = box.MinX;
    int columns = 0;
    do {
        double y = box.MinY;
        int rows = 0;
        do {
            scan_point(x, y, g2_at, g1_at, mark);
            y = boundary_advance(y, stepY);
        } while (y <= box.MaxY && ++rows < MaxAxisValues);
        x = boundary_advance(x, stepX);
    } while (x <= box.MaxX && ++columns < MaxAxisValues);
}

// scan_boundary with the window's discriminants, on other threads while the caller goes on.
// The coordinates of both axes are formed on the calling thread as scan_boundary forms them
// (every column takes the same y values), then the columns are scanned in parts. finish()
// waits for them and appends the marks to `marks`: bit for bit scan_boundary's, in its order.
// When any step would fail, finish() runs scan_boundary itself instead, which fails where it
// fails and leaves in `marks` what it marked before. The discriminants must outlive the scan.
class BoundaryScanInParts {
public:
    BoundaryScanInParts(const SampleBox& box, const PreparedDiscriminant& g2_at,
                        const PreparedDiscriminant& g1_at);
    ~BoundaryScanInParts();
    BoundaryScanInParts(const BoundaryScanInParts&) = delete;
    BoundaryScanInParts& operator=(const BoundaryScanInParts&) = delete;

    void finish(PointList& marks);

private:
    struct Part {
        PointList Marks;
        bool Failed = false;
    };
    void scanColumns(Part& part, std::size_t begin, std::size_t end) const;

    SampleBox box_;
    const PreparedDiscriminant& g2_;
    const PreparedDiscriminant& g1_;
    std::vector<double> xs_;
    std::vector<double> ys_;
    bool failed_ = false;
    std::vector<Part> parts_;
    // Last, so that its threads are joined before what they use goes.
    std::unique_ptr<rtl::Parts> work_;
};
