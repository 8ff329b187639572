#include "theory/model_chart.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <utility>

namespace theory {

namespace {

bool inside_box(const ChartBox& box, long double x, long double y) {
    return x >= box.MinX && x <= box.MaxX && y >= box.MinY && y <= box.MaxY;
}

// Liang-Barsky: the part of the segment p -> q inside the box as parameters t0 <= t1 in [0, 1],
// or false when none of it is.
bool clip_segment(const ChartBox& box, SamplePoint p, SamplePoint q, double& t0, double& t1) {
    t0 = 0;
    t1 = 1;
    const double dx = q.X - p.X;
    const double dy = q.Y - p.Y;
    const double pk[4] = {-dx, dx, -dy, dy};
    const double qk[4] = {p.X - box.MinX, box.MaxX - p.X, p.Y - box.MinY, box.MaxY - p.Y};
    for (int k = 0; k < 4; ++k) {
        if (pk[k] == 0) {
            if (qk[k] < 0) {
                return false;
            }
            continue;
        }
        const double t = qk[k] / pk[k];
        if (pk[k] < 0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
    }
    return t0 <= t1;
}

// The point at t on p -> q, kept inside the box: where the clipping moved an end onto the
// box's edge, or found a vertex a rounding error outside it (cos(pi/2) is not 0), the point
// must not stick out by a hair (-4.8e-20 beyond an edge at 0).
SamplePoint along(const ChartBox& box, SamplePoint p, SamplePoint q, double t) {
    const SamplePoint r = t == 0   ? p
                          : t == 1 ? q
                                   : SamplePoint{p.X + t * (q.X - p.X), p.Y + t * (q.Y - p.Y)};
    return {std::clamp(r.X, box.MinX, box.MaxX), std::clamp(r.Y, box.MinY, box.MaxY)};
}

// Cuts a polyline at the box's edges into the pieces inside it.
void clip_polyline(const Polyline& line, const ChartBox& box, std::vector<Polyline>& out) {
    Polyline piece;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        double t0, t1;
        if (!clip_segment(box, line[i], line[i + 1], t0, t1)) {
            if (!piece.empty()) {
                out.push_back(std::move(piece));
                piece.clear();
            }
            continue;
        }
        if (piece.empty() || t0 > 0) {
            if (!piece.empty()) {
                out.push_back(std::move(piece));
                piece.clear();
            }
            piece.push_back(along(box, line[i], line[i + 1], t0));
        }
        piece.push_back(along(box, line[i], line[i + 1], t1));
        if (t1 < 1) {
            out.push_back(std::move(piece));
            piece.clear();
        }
    }
    if (piece.size() >= 2) {
        out.push_back(std::move(piece));
    }
}

// The zero of h on the segment p -> q where h(p) and h(q) lie on different sides of 0. Along
// a line h is a quadratic in t, so its values at t = 0, 1/2, 1 give it exactly up to rounding:
// the root in [0, 1] of that quadratic, then up to four regula falsi steps on h itself against
// the end on the other side of 0, while they make |h| smaller (far from the origin the
// three-point quadratic has lost digits that h has not).
SamplePoint edge_zero(const DifferenceAt& h, long double px, long double py, long double qx,
                      long double qy, long double hp, long double hq) {
    const auto at = [&](long double t) {
        return h(px + t * (qx - px), py + t * (qy - py));
    };
    const long double hm = at(0.5L);
    // h(t) = a t^2 + b t + c through (0, hp), (1/2, hm), (1, hq)
    const long double a = 2 * (hp + hq) - 4 * hm;
    const long double b = 4 * hm - 3 * hp - hq;
    const long double c = hp;
    long double t = hp / (hp - hq); // the linear guess, exact when a = 0
    if (std::fabs(a) > 1e-12L * (std::fabs(b) + std::fabs(c))) {
        const long double d = std::sqrt(std::max(b * b - 4 * a * c, 0.0L));
        const long double u = -0.5L * (b + std::copysign(d, b));
        for (const long double root : {u / a, c / u}) {
            if (root >= 0 && root <= 1) {
                t = root;
                break;
            }
        }
    }
    long double ta = 0, fa = hp;
    long double ft = at(t);
    for (int step = 0; step < 4 && ft != 0; ++step) {
        const long double tb = (ft > 0) == (hp > 0) ? 1.0L : 0.0L;
        const long double fb = tb == 1 ? hq : hp;
        ta = t;
        fa = ft;
        const long double next = ta - fa * (tb - ta) / (fb - fa);
        if (!(next >= 0 && next <= 1) || next == t) {
            break;
        }
        t = next;
        ft = at(t);
        if (std::fabs(ft) >= std::fabs(fa)) {
            t = ta;
            break;
        }
    }
    return {static_cast<double>(px + t * (qx - px)), static_cast<double>(py + t * (qy - py))};
}

std::vector<Polyline> marching_squares(const TwoClassModel& model, const ChartBox& box, int grid) {
    const DifferenceAt h(model);
    const auto n = static_cast<std::size_t>(grid);
    const long double stepX = (static_cast<long double>(box.MaxX) - box.MinX) / grid;
    const long double stepY = (static_cast<long double>(box.MaxY) - box.MinY) / grid;
    const auto xAt = [&](std::size_t i) {
        return i == n ? box.MaxX : box.MinX + i * stepX;
    };
    const auto yAt = [&](std::size_t j) {
        return j == n ? box.MaxY : box.MinY + j * stepY;
    };

    std::vector<long double> value((n + 1) * (n + 1));
    for (std::size_t j = 0; j <= n; ++j) {
        for (std::size_t i = 0; i <= n; ++i) {
            value[j * (n + 1) + i] = h(xAt(i), yAt(j));
        }
    }
    const auto v = [&](std::size_t i, std::size_t j) {
        return value[j * (n + 1) + i];
    };
    const auto in = [&](std::size_t i, std::size_t j) {
        return v(i, j) > 0;
    };

    // Crossing points on the horizontal edges (i, j)-(i + 1, j) and the vertical edges
    // (i, j)-(i, j + 1), each computed once and shared by the two cells beside it.
    std::vector<SamplePoint> points;
    std::vector<std::array<int, 2>> neighbours;
    std::vector<int> horizontal(n * (n + 1), -1);
    std::vector<int> vertical((n + 1) * n, -1);
    const auto point_on = [&](bool is_horizontal, std::size_t i, std::size_t j) {
        int& slot = is_horizontal ? horizontal[j * n + i] : vertical[i * n + j];
        if (slot < 0) {
            const std::size_t i2 = is_horizontal ? i + 1 : i;
            const std::size_t j2 = is_horizontal ? j : j + 1;
            slot = static_cast<int>(points.size());
            points.push_back(edge_zero(h, xAt(i), yAt(j), xAt(i2), yAt(j2), v(i, j), v(i2, j2)));
            neighbours.push_back({-1, -1});
        }
        return slot;
    };
    const auto link = [&](int a, int b) {
        for (auto [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
            auto& slots = neighbours[static_cast<std::size_t>(from)];
            (slots[0] < 0 ? slots[0] : slots[1]) = to;
        }
    };

    for (std::size_t j = 0; j < n; ++j) {
        for (std::size_t i = 0; i < n; ++i) {
            const bool c0 = in(i, j), c1 = in(i + 1, j), c2 = in(i + 1, j + 1), c3 = in(i, j + 1);
            const int crossings = (c0 != c1) + (c1 != c2) + (c2 != c3) + (c3 != c0);
            if (crossings == 0) {
                continue;
            }
            std::vector<int> edges;
            if (c0 != c1) { // bottom
                edges.push_back(point_on(true, i, j));
            }
            if (c1 != c2) { // right
                edges.push_back(point_on(false, i + 1, j));
            }
            if (c2 != c3) { // top
                edges.push_back(point_on(true, i, j + 1));
            }
            if (c3 != c0) { // left
                edges.push_back(point_on(false, i, j));
            }
            if (crossings == 2) {
                link(edges[0], edges[1]);
                continue;
            }
            // A saddle: the centre's side says whether c0 and c2 are joined through the
            // middle (then the curves cut off c1 and c3) or c1 and c3 are.
            const bool centre = h(xAt(i) + stepX / 2, yAt(j) + stepY / 2) > 0;
            if (centre == c0) {
                link(edges[0], edges[1]); // bottom-right around c1
                link(edges[2], edges[3]); // top-left around c3
            } else {
                link(edges[0], edges[3]); // bottom-left around c0
                link(edges[1], edges[2]); // top-right around c2
            }
        }
    }

    // Chain: open curves start at a point with one neighbour (on the box's edge), what is left
    // are closed loops.
    std::vector<Polyline> lines;
    std::vector<bool> used(points.size(), false);
    const auto walk = [&](int start) {
        Polyline line;
        int previous = -1;
        int current = start;
        while (current >= 0 && !used[static_cast<std::size_t>(current)]) {
            used[static_cast<std::size_t>(current)] = true;
            line.push_back(points[static_cast<std::size_t>(current)]);
            const auto& slots = neighbours[static_cast<std::size_t>(current)];
            const int next = slots[0] != previous ? slots[0] : slots[1];
            previous = current;
            current = next;
        }
        if (current == start && line.size() > 2) {
            line.push_back(line.front());
        }
        if (line.size() >= 2) {
            lines.push_back(std::move(line));
        }
    };
    for (std::size_t p = 0; p < points.size(); ++p) {
        if (!used[p] && neighbours[p][1] < 0) {
            walk(static_cast<int>(p));
        }
    }
    for (std::size_t p = 0; p < points.size(); ++p) {
        if (!used[p]) {
            walk(static_cast<int>(p));
        }
    }
    return lines;
}

std::vector<Polyline> parametric_ellipse(const TwoClassModel& model, const BoundaryConic& conic,
                                         const ChartBox& box) {
    long double cx, cy;
    conic_centre(conic, cx, cy);
    const long double hc = DifferenceAt(model)(cx, cy);
    const long double a = conic.Raw[0], b = conic.Raw[1], c = conic.Raw[2];
    const long double phi = 0.5L * std::atan2(b, a - c);
    const long double ux = std::cos(phi), uy = std::sin(phi);
    const long double l1 = a * ux * ux + b * ux * uy + c * uy * uy;
    const long double l2 = a * uy * uy - b * ux * uy + c * ux * ux;
    const long double r1 = std::sqrt(-hc / l1);
    const long double r2 = std::sqrt(-hc / l2);
    constexpr int points = 256;
    Polyline line;
    for (int k = 0; k <= points; ++k) {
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
        last.insert(last.end(), first.begin() + 1, first.end());
        out.front() = std::move(last);
        out.pop_back();
    }
    return out;
}

// The line {n . x = offset}, n a unit normal, clipped to the box.
std::vector<Polyline> line_pieces(long double nx, long double ny, long double offset,
                                  const ChartBox& box) {
    const long double px = offset * nx;
    const long double py = offset * ny;
    const long double midX = (static_cast<long double>(box.MinX) + box.MaxX) / 2;
    const long double midY = (static_cast<long double>(box.MinY) + box.MaxY) / 2;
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
    const long double norm = std::hypot(d, e);
    return line_pieces(d / norm, e / norm, -f / norm, box);
}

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
        return {Polyline{{static_cast<double>(x), static_cast<double>(y)}}};
    }
    case BoundaryKind::Line:
        return line_boundary(conic, box);
    default:
        break;
    }
    return marching_squares(model, box, std::max(grid, 2));
}

ModelChart model_chart(const TwoClassModel& model, const BoundaryConic& conic) {
    ModelChart chart;
    chart.Undefined = model_undefined_reason(model);
    if (!chart.Undefined.empty()) {
        chart.Box = {-1, 1, -1, 1};
        return chart;
    }
    chart.Box = three_sigma_box(model);
    if (!std::isfinite(chart.Box.MinX) || !std::isfinite(chart.Box.MaxX) ||
        !std::isfinite(chart.Box.MinY) || !std::isfinite(chart.Box.MaxY)) {
        chart.Undefined = "the 3-sigma box exceeds the range of a double";
        chart.Box = {-1, 1, -1, 1};
        return chart;
    }
    chart.Class1Sigma1 = sigma_ellipse(model.Class1, 1);
    chart.Class1Sigma2 = sigma_ellipse(model.Class1, 2);
    chart.Class2Sigma1 = sigma_ellipse(model.Class2, 1);
    chart.Class2Sigma2 = sigma_ellipse(model.Class2, 2);
    chart.Boundary = boundary_polylines(model, conic, chart.Box);
    return chart;
}

} // namespace theory
