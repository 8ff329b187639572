#include "theory/contour.h"

#include "rtl/vector_state.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

namespace theory {

bool finite_box(const ChartBox& box) {
    return std::isfinite(box.MinX) && std::isfinite(box.MaxX) && std::isfinite(box.MinY) &&
           std::isfinite(box.MaxY);
}

bool inside_box(const ChartBox& box, long double x, long double y) {
    return x >= box.MinX && x <= box.MaxX && y >= box.MinY && y <= box.MaxY;
}

namespace {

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

} // namespace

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

namespace {

// The zero of h on the segment p -> q where h(p) and h(q) lie on different sides of 0. Along
// a line h is a quadratic in t, so its values at t = 0, 1/2, 1 give it exactly up to rounding:
// the root in [0, 1] of that quadratic, then up to four regula falsi steps on h itself against
// the end on the other side of 0, while they make |h| smaller (far from the origin the
// three-point quadratic has lost digits that h has not).
SamplePoint edge_zero(const PlaneFunction& h, long double px, long double py, long double qx,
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

} // namespace

std::vector<Polyline> zero_contour(const PlaneFunction& h, const ChartBox& box, int grid) {
    rtl::clear_upper_vector_state();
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

} // namespace theory
