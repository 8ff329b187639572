/*
 * Checks the curves drawn for a two-class Gaussian model against its equations instead of stored
 * coordinates. A model goes first to boundary_conic, which classifies the curve where both
 * discriminants are equal, and to three_sigma_box, which gives the window; boundary_polylines
 * needs both results and returns the pieces inside that window. The two helpers below judge the
 * points that come back: their distance from a class in sigmas, and whether they end on the
 * window's edge. The last tests cover the winner at a point and model_chart, which gathers
 * everything and gives a reason when nothing can be drawn.
 */
#include "theory/model_chart.h"
#include "theory_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>

namespace {

using theory_test::s01;
using theory_test::start_model;

using theory::BoundaryKind;
using theory::ChartBox;
using theory::Polyline;
using theory::TwoClassModel;

// Standardises each axis before applying the correlation, so the result is in sigmas: k on the
// k-sigma ellipse. Needs nonzero sigmas and |Rho| < 1, or it divides by zero.
double mahalanobis(const ClassParams& c, double x, double y) {
    const double dx = (x - c.MeanX) / c.SigmaX, dy = (y - c.MeanY) / c.SigmaY;
    return std::sqrt((dx * dx - 2 * c.Rho * dx * dy + dy * dy) / (1 - c.Rho * c.Rho));
}

bool on_box_edge(const ChartBox& b, const SamplePoint& p) {
    // The tolerance grows with the box, so rounding in large coordinates is still accepted: a 5 by
    // 10 box allows 1.5e-11.
    const double tol = 1e-12 * (b.MaxX - b.MinX + b.MaxY - b.MinY);
    return std::fabs(p.X - b.MinX) < tol || std::fabs(p.X - b.MaxX) < tol ||
           std::fabs(p.Y - b.MinY) < tol || std::fabs(p.Y - b.MaxY) < tol;
}

TEST(SigmaEllipse, PointsLieAtTheirMahalanobisDistanceAndCloseTheCurve) {
    const ClassParams c{1, -2, 0.5, 2, -0.6};
    for (double k : {1.0, 2.0}) {
        const Polyline line = theory::sigma_ellipse(c, k, 64);
        ASSERT_EQ(line.size(), 65u);
        EXPECT_EQ(line.front().X, line.back().X);
        EXPECT_EQ(line.front().Y, line.back().Y);
        for (const auto& p : line) {
            EXPECT_NEAR(mahalanobis(c, p.X, p.Y), k, 1e-12);
        }
    }
}

TEST(ThreeSigmaBox, CoversBothEllipsesAndTouchesThem) {
    // The correlations differ from 0 on purpose of the check: they tilt the ellipses but leave
    // their extents at mean +- 3 sigma. Class 1 sets MinX (0 - 3), class 2 the other three sides,
    // such as MaxX = 4 + 3 * 0.6 = 5.8.
    const TwoClassModel m{{0, 0, 1, 0.5, 0.7}, {4, 1, 0.6, 1.4, -0.4}, 0.5, 0.5};
    const ChartBox b = theory::three_sigma_box(m);
    EXPECT_DOUBLE_EQ(b.MinX, -3);
    EXPECT_DOUBLE_EQ(b.MaxX, 4 + 1.8);
    EXPECT_DOUBLE_EQ(b.MinY, 1 - 4.2);
    EXPECT_DOUBLE_EQ(b.MaxY, 1 + 4.2);
    double maxX = -1e9;
    for (const auto& p : theory::sigma_ellipse(m.Class2, 3, 4096)) {
        EXPECT_LE(p.X, b.MaxX + 1e-12);
        maxX = std::max(maxX, p.X);
    }
    // Sampled points may straddle the rightmost one, so the largest X can fall slightly short of
    // the side; hence the looser tolerance.
    EXPECT_NEAR(maxX, b.MaxX, 1e-5);
}

TEST(BoundaryPolylines, StartModelIsOneSegmentOfXPlusYEqualsOneAcrossTheBox) {
    const auto conic = theory::boundary_conic(start_model);
    const ChartBox b = theory::three_sigma_box(start_model);
    const auto lines = theory::boundary_polylines(start_model, conic, b);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_GE(lines[0].size(), 2u);
    for (const auto& p : lines[0]) {
        EXPECT_NEAR(p.X + p.Y, 1, 1e-12);
    }
    EXPECT_TRUE(on_box_edge(b, lines[0].front()));
    EXPECT_TRUE(on_box_edge(b, lines[0].back()));
}

// Each polyline's points lie on g1 = g2, and the number of pieces is that of the kind.
struct CurveRow {
    const char* what;
    TwoClassModel model;
    BoundaryKind kind;
    std::size_t pieces;
    // Whether the first and last points must be exactly equal; if false, both must lie on the
    // box's edge.
    bool closed;
};

// Priors count only by their ratio. With sigmas 1 and 2 on both axes the boundary is r^2 = 8/3
// ln(4 P1/P2): equal priors give r = 1.92, well inside the box of +-6, and 0.2 to 0.7999 gives r =
// 0.018. With only SigmaY doubled it is y^2 = 8/3 ln(2 P1/P2): two lines at y = +-1.36 for equal
// priors, which coincide at y = 0 for priors 1 and 2.
const CurveRow curve_rows[] = {
    {"hyperbola: two branches",
     {{0, 0, 1, 1, 0}, {0, 0, 2, 0.5, 0}, 0.4, 0.6},
     BoundaryKind::Hyperbola,
     2,
     false},
    {"ellipse inside the box",
     {{0, 0, 1, 1, 0}, {0, 0, 2, 2, 0}, 0.5, 0.5},
     BoundaryKind::Ellipse,
     1,
     true},
    {"tiny ellipse",
     {{0, 0, 1, 1, 0}, {0, 0, 2, 2, 0}, 0.2, 0.7999},
     BoundaryKind::Ellipse,
     1,
     true},
    {"parallel lines",
     {{0, 0, 1, 1, 0}, {0, 0, 1, 2, 0}, 0.5, 0.5},
     BoundaryKind::TwoLines,
     2,
     false},
    {"double line", {{0, 0, 1, 1, 0}, {0, 0, 1, 2, 0}, 1, 2}, BoundaryKind::Line, 1, false},
    {"parabola", {{0, 0, 1, 1, 0}, {1, 0, 1, 2, 0}, 0.5, 0.5}, BoundaryKind::Parabola, 1, false},
};

TEST(BoundaryPolylines, PiecesLieOnTheBoundaryAndMatchTheKind) {
    for (const auto& row : curve_rows) {
        SCOPED_TRACE(row.what);
        const auto conic = theory::boundary_conic(row.model);
        ASSERT_EQ(theory::boundary_kind_name(conic.Kind), theory::boundary_kind_name(row.kind));
        const ChartBox b = theory::three_sigma_box(row.model);
        const auto lines = theory::boundary_polylines(row.model, conic, b);
        ASSERT_EQ(lines.size(), row.pieces);
        const theory::DifferenceAt h(row.model);
        for (const auto& line : lines) {
            ASSERT_GE(line.size(), 2u);
            // The size check above matters here: a single point would equal itself and pass as
            // closed.
            const bool closed = line.front().X == line.back().X && line.front().Y == line.back().Y;
            EXPECT_EQ(closed, row.closed);
            for (const auto& p : line) {
                EXPECT_NEAR(static_cast<double>(h(p.X, p.Y)), 0, 1e-9) << p.X << ", " << p.Y;
                // No tolerance here: a clipped end point must not be rounded to just outside the
                // box.
                EXPECT_GE(p.X, b.MinX);
                EXPECT_LE(p.X, b.MaxX);
                EXPECT_GE(p.Y, b.MinY);
                EXPECT_LE(p.Y, b.MaxY);
            }
            if (!row.closed) {
                EXPECT_TRUE(on_box_edge(b, line.front()));
                EXPECT_TRUE(on_box_edge(b, line.back()));
            }
        }
    }
}

TEST(BoundaryPolylines, AnEllipseCutByTheBoxGivesItsPiecesInside) {
    // The circle of the one-mean model, with a box through its middle: one arc, ends on the
    // box's edge.
    const TwoClassModel m{{0, 0, 1, 1, 0}, {0, 0, 2, 2, 0}, 0.5, 0.5};
    const auto conic = theory::boundary_conic(m);
    // The circle has radius 1.92, so only the side x = 0 cuts it, near y = +-1.92.
    const ChartBox half{0, 5, -5, 5};
    const auto lines = theory::boundary_polylines(m, conic, half);
    // One piece is required even if the tracing starts in the middle of the arc; the parts on
    // either side of the start must be joined.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(on_box_edge(half, lines[0].front()));
    EXPECT_TRUE(on_box_edge(half, lines[0].back()));
    for (const auto& p : lines[0]) {
        EXPECT_GE(p.X, 0);
    }
}

TEST(BoundaryPolylines, NoCurveWhereThereIsNoBoundary) {
    const ClassParams c{0, 0, 1, 1, 0};
    // In turn: a tie everywhere, class 2 ahead everywhere through its prior, and a difference of
    // ln(0.04) - 3/8 r^2, negative at every point.
    for (const TwoClassModel& m : {TwoClassModel{c, c, 0.5, 0.5}, TwoClassModel{c, c, 0.2, 0.8},
                                   TwoClassModel{{0, 0, 1, 1, 0}, {0, 0, 2, 2, 0}, 0.01, 1}}) {
        const auto conic = theory::boundary_conic(m);
        EXPECT_TRUE(theory::boundary_polylines(m, conic, theory::three_sigma_box(m)).empty());
    }
    // Here 4 * 0.2 / 0.8 = 1, so the ellipse shrinks to its centre. The result is one polyline of
    // a single point, which code using these lines must accept.
    const TwoClassModel point{{0, 0, 1, 1, 0}, {0, 0, 2, 2, 0}, 0.2, 0.8};
    const auto lines = theory::boundary_polylines(point, theory::boundary_conic(point),
                                                  theory::three_sigma_box(point));
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].size(), 1u);
    EXPECT_NEAR(lines[0][0].X, 0, 1e-12);
}

TEST(WinnerAt, FollowsTheSignOfTheDiscriminantDifference) {
    const theory::WinnerAt winner(start_model);
    EXPECT_EQ(winner(0, 0), theory::Winner::Class1);
    EXPECT_EQ(winner(1, 1), theory::Winner::Class2);
    EXPECT_EQ(winner(0.5, 0.5), theory::Winner::Tie);
    const ClassParams c{0, 0, 1, 1, 0};
    // Equal densities cancel at any point, so the priors alone decide: equal ones tie, and 0.4
    // against 0.5 gives class 2 without summing to 1.
    EXPECT_EQ(theory::WinnerAt({c, c, 0.5, 0.5})(3, -7), theory::Winner::Tie);
    EXPECT_EQ(theory::WinnerAt({c, c, 0.4, 0.5})(3, -7), theory::Winner::Class2);
}

TEST(ModelChart, UndefinedModelDrawsNothing) {
    const auto chart = theory::model_chart({}, theory::boundary_conic({}));
    EXPECT_EQ(chart.Undefined, "no page-2 Generate has completed yet");
    EXPECT_TRUE(chart.Class1Sigma1.empty());
    EXPECT_TRUE(chart.Boundary.empty());
    // The box falls back to -1 .. 1, so an undefined chart still has a usable range.
    EXPECT_EQ(chart.Box.MinX, -1);
    EXPECT_EQ(chart.Box.MaxY, 1);
    // Each parameter is finite, but -1e308 - 3 * 1e308 overflows to minus infinity.
    const TwoClassModel huge{{-1e308, 0, 1e308, 1, 0}, {1, 1, 1, 1, 0}, 0.5, 0.5};
    EXPECT_EQ(theory::model_chart(huge, theory::boundary_conic(huge)).Undefined,
              "the 3-sigma box exceeds the range of a double");
}

TEST(ModelChart, StartModelHasAllCurves) {
    const auto chart = theory::model_chart(start_model, theory::boundary_conic(start_model));
    EXPECT_TRUE(chart.Undefined.empty());
    // 128 segments plus the repeated first point that closes the curve.
    EXPECT_EQ(chart.Class1Sigma1.size(), 129u);
    EXPECT_EQ(chart.Class2Sigma2.size(), 129u);
    EXPECT_EQ(chart.Boundary.size(), 1u);
    EXPECT_DOUBLE_EQ(chart.Box.MinX, -3 * s01);
    EXPECT_DOUBLE_EQ(chart.Box.MaxY, 1 + 3 * s01);
}

} // namespace
