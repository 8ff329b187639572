#pragma once

#include "values/sample_point.h"

#include <functional>
#include <vector>

namespace theory {

// Plane geometry for charts of a model, knowing nothing of the model: polylines, their clipping
// to a box, and the tracing of where a function of the plane changes sign.

using Polyline = std::vector<SamplePoint>;

struct ChartBox {
    double MinX = 0;
    double MaxX = 0;
    double MinY = 0;
    double MaxY = 0;

    friend bool operator==(const ChartBox&, const ChartBox&) = default;
};

bool inside_box(const ChartBox& box, long double x, long double y);

// Whether all four edges of the box are finite numbers.
bool finite_box(const ChartBox& box);

// Cuts a polyline at the box's edges into the pieces inside it, appended to out; a point that
// the clipping moved onto an edge lies exactly on it, never a rounding error beyond.
void clip_polyline(const Polyline& line, const ChartBox& box, std::vector<Polyline>& out);

// The curves where h changes sign inside the box, one polyline per connected piece (a closed
// curve repeats its first point at the end), by marching squares over grid x grid cells: each
// crossing of a cell edge is solved on that edge to full precision (h along a line is taken to
// be close to a quadratic, as a difference of two discriminants is exactly), and the pieces are
// chained into polylines; a saddle cell is decided by its centre.
using PlaneFunction = std::function<long double(long double x, long double y)>;
std::vector<Polyline> zero_contour(const PlaneFunction& h, const ChartBox& box, int grid);

} // namespace theory
