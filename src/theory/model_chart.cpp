// The model's curves for the Theory page's chart; the plane geometry they use (clipping, contour
// tracing) is in contour.cpp.
#include "theory/model_chart.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <utility>

namespace theory {

namespace {

// Works in the conic's own axes. On an axis direction u through the centre, g1 - g2 is hc + l r^2,
// with hc its value at the centre and l the quadratic form along u, so the semi-axis is sqrt(-hc /
// l). That needs hc opposite in sign to both l1 and l2, or the roots are NaN; the caller comes
// here for the Ellipse kind alone.
std::vector<Polyline> parametric_ellipse(const TwoClassModel& model, const BoundaryConic& conic,
                                         const ChartBox& box) {
    long double cx, cy;
    conic_centre(conic, cx, cy);
    const long double hc = DifferenceAt(model)(cx, cy);
    const long double a = conic.Raw[0], b = conic.Raw[1], c = conic.Raw[2];
    // The angle at which the cross term vanishes. With a = 1, b = 0, c = 4 and hc = -4, phi is
    // pi/2, so u points along y: l1 = 4 and l2 = 1 give r1 = 1 up and r2 = 2 across.
    const long double phi = 0.5L * std::atan2(b, a - c);
    const long double ux = std::cos(phi), uy = std::sin(phi);
    const long double l1 = a * ux * ux + b * ux * uy + c * uy * uy;
    const long double l2 = a * uy * uy - b * ux * uy + c * ux * ux;
    const long double r1 = std::sqrt(-hc / l1);
    const long double r2 = std::sqrt(-hc / l2);
    constexpr int points = 256;
    Polyline line;
    for (int k = 0; k <= points; ++k) {
        // The modulo gives the last point the same t as the first, so the curve closes exactly,
        // which sin(2 pi) in floating point would not.
        const double t = 2 * std::numbers::pi * (k % points) / points;
        const long double p = r1 * std::cos(t), q = r2 * std::sin(t);
        line.push_back(
            {static_cast<double>(cx + p * ux - q * uy), static_cast<double>(cy + p * uy + q * ux)});
    }
    std::vector<Polyline> out;
    clip_polyline(line, box, out);
    // A closed ellipse cut by the box's edges starts and ends in the middle of one piece:
    // join those two halves.
    if (out.size() >= 2 && inside_box(box, line.front().X, line.front().Y)) {
        Polyline& first = out.front();
        Polyline& last = out.back();
        // The last piece ends at the point where the first begins, so that shared vertex is
        // skipped. This relies on the pieces coming in order along the line.
        last.insert(last.end(), first.begin() + 1, first.end());
        out.front() = std::move(last);
        out.pop_back();
    }
    return out;
}

// The line {n . x = offset}, n a unit normal, clipped to the box.
std::vector<Polyline> line_pieces(long double nx, long double ny, long double offset,
                                  const ChartBox& box) {
    // The foot of the perpendicular from the origin; the line runs through it in direction (-ny,
    // nx).
    const long double px = offset * nx;
    const long double py = offset * ny;
    const long double midX = (static_cast<long double>(box.MinX) + box.MaxX) / 2;
    const long double midY = (static_cast<long double>(box.MinY) + box.MaxY) / 2;
    // No point of the box is farther from the foot than the centre's distance plus half the
    // diagonal. Taking the whole diagonal puts both ends outside, so clipping alone decides where
    // the line stops.
    const long double reach = std::hypot(px - midX, py - midY) +
                              std::hypot(static_cast<long double>(box.MaxX) - box.MinX,
                                         static_cast<long double>(box.MaxY) - box.MinY);
    const Polyline segment{
        {static_cast<double>(px + reach * ny), static_cast<double>(py - reach * nx)},
        {static_cast<double>(px - reach * ny), static_cast<double>(py + reach * nx)}};
    std::vector<Polyline> out;
    clip_polyline(segment, box, out);
    return out;
}

// A Line: the double line from its parametrisation, a plain line d x + e y + f = 0 from its
// coefficients.
std::vector<Polyline> line_boundary(const BoundaryConic& conic, const ChartBox& box) {
    DoubleLine line;
    if (double_line(conic, line)) {
        return line_pieces(line.NormalX, line.NormalY, line.Offset, box);
    }
    const long double d = conic.Raw[3], e = conic.Raw[4], f = conic.Raw[5];
    // Scales the normal to unit length, so d and e must not both be zero: 3x + 4y - 10 = 0 becomes
    // normal (0.6, 0.8), offset 2.
    const long double norm = std::hypot(d, e);
    return line_pieces(d / norm, e / norm, -f / norm, box);
}

// The pad grows with the coordinate so that it isn't lost in rounding: 1e-6 at 0, but 5 at 5e6.
void widen(double& lo, double& hi) {
    if (!(hi > lo)) {
        const double pad = std::max(std::fabs(lo), 1.0) * 1e-6;
        lo -= pad;
        hi += pad;
    }
}

} // namespace

Polyline sigma_ellipse(const ClassParams& c, double k, int points) {
    const long double sx = c.SigmaX, sy = c.SigmaY, rho = c.Rho;
    // The factored form keeps digits that 1 - rho^2 would lose when |rho| is near 1; rho = 0.6
    // gives 0.8.
    const long double s = std::sqrt((1 - rho) * (1 + rho));
    Polyline line;
    line.reserve(static_cast<std::size_t>(points) + 1);
    for (int i = 0; i <= points; ++i) {
        // Double sine and cosine: a chart needs no more, and the extended ones cost ten times
        // as much.
        const double t = 2 * std::numbers::pi * (i % points) / points;
        const long double z1 = k * std::cos(t), z2 = k * std::sin(t);
        line.push_back({static_cast<double>(c.MeanX + sx * z1),
                        static_cast<double>(c.MeanY + rho * sy * z1 + s * sy * z2)});
    }
    return line;
}

ChartBox three_sigma_box(const TwoClassModel& model) {
    const ClassParams& a = model.Class1;
    const ClassParams& b = model.Class2;
    ChartBox box{std::min(a.MeanX - 3 * a.SigmaX, b.MeanX - 3 * b.SigmaX),
                 std::max(a.MeanX + 3 * a.SigmaX, b.MeanX + 3 * b.SigmaX),
                 std::min(a.MeanY - 3 * a.SigmaY, b.MeanY - 3 * b.SigmaY),
                 std::max(a.MeanY + 3 * a.SigmaY, b.MeanY + 3 * b.SigmaY)};
    // Equal ends arise from zero sigmas, or from sigmas too small to change a large mean.
    widen(box.MinX, box.MaxX);
    widen(box.MinY, box.MaxY);
    return box;
}

std::vector<Polyline> boundary_polylines(const TwoClassModel& model, const BoundaryConic& conic,
                                         const ChartBox& box, int grid) {
    if (!conic.Undefined.empty()) {
        return {};
    }
    switch (conic.Kind) {
    case BoundaryKind::None:
    case BoundaryKind::IdenticalClasses:
        return {};
    case BoundaryKind::Ellipse:
        return parametric_ellipse(model, conic, box);
    case BoundaryKind::SinglePoint: {
        long double x, y;
        conic_centre(conic, x, y);
        if (!inside_box(box, x, y)) {
            return {};
        }
        // Here g1 - g2 touches zero without changing sign, so a search for sign changes could miss
        // it.
        return {Polyline{{static_cast<double>(x), static_cast<double>(y)}}};
    }
    case BoundaryKind::Line:
        return line_boundary(conic, box);
    default:
        break;
    }
    return zero_contour(DifferenceAt(model), box, std::max(grid, 2));
}

ChartBox united(const ChartBox& a, const ChartBox& b) {
    return {std::min(a.MinX, b.MinX), std::max(a.MaxX, b.MaxX), std::min(a.MinY, b.MinY),
            std::max(a.MaxY, b.MaxY)};
}

ModelChart model_chart(const TwoClassModel& model, const BoundaryConic& conic,
                       const std::optional<ChartBox>& view) {
    ModelChart chart;
    chart.Undefined = model_undefined_reason(model);
    if (!chart.Undefined.empty()) {
        chart.Box = {-1, 1, -1, 1};
        return chart;
    }
    chart.Box = three_sigma_box(model);
    // Finite parameters can still overflow here: a sigma of 1e308 makes 3 sigma infinite. Checked
    // before any curve is computed from the model.
    if (!finite_box(chart.Box)) {
        chart.Undefined = "the 3-sigma box exceeds the range of a double";
        chart.Box = {-1, 1, -1, 1};
        return chart;
    }
    chart.Class1Sigma1 = sigma_ellipse(model.Class1, 1);
    chart.Class1Sigma2 = sigma_ellipse(model.Class1, 2);
    chart.Class2Sigma1 = sigma_ellipse(model.Class2, 1);
    chart.Class2Sigma2 = sigma_ellipse(model.Class2, 2);
    // Only the tracing area grows; chart.Box stays the 3-sigma box. A traced kind spreads the same
    // default grid over the larger area, so its cells get coarser as the view widens.
    chart.Boundary = boundary_polylines(model, conic, view ? united(chart.Box, *view) : chart.Box);
    return chart;
}

} // namespace theory
