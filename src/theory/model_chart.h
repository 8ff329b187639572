#pragma once

#include "theory/conic.h"
#include "theory/contour.h"
#include "theory/two_class_model.h"

#include <optional>
#include <string>
#include <vector>

namespace theory {

// What the Theory page's model chart draws, in the model's coordinates.

// The k-sigma ellipse of a class, {mean + k L (cos t, sin t)}, as a closed polyline of
// `points` distinct points with the first repeated at the end (points + 1 in all). For the
// class's samples it is the contour of Mahalanobis distance k: about 39 % of them lie inside
// the 1-sigma ellipse, 86 % inside the 2-sigma one.
Polyline sigma_ellipse(const ClassParams& c, double k, int points = 128);

// The smallest box holding both classes' 3-sigma ellipses: mean -+ 3 sigma on each axis (the
// ellipse touches exactly those lines), widened where it would have no width.
ChartBox three_sigma_box(const TwoClassModel& model);

// The boundary g1 = g2 clipped to the box, one polyline per connected piece, so a chart can
// draw the branches of a hyperbola, the two lines, or the pieces a box cuts apart as separate
// curves; a closed curve inside the box repeats its first point at the end. Ellipses and lines
// come from their parametrisation (however small the ellipse is), a single point as a polyline
// of one point; every other kind by marching squares on g1 - g2 over a grid of grid x grid cells,
// each crossing of a cell edge solved on that edge to full precision and the pieces chained into
// polylines (a saddle cell decided by its centre). Empty for None, IdenticalClasses and undefined
// models.
std::vector<Polyline> boundary_polylines(const TwoClassModel& model, const BoundaryConic& conic,
                                         const ChartBox& box, int grid = 128);

// Which class the decision rule picks at a point, for shading: Class1 where g1 > g2, Class2
// where g2 > g1, Tie on the boundary itself and everywhere for identical classes.
enum class Winner { Class1, Class2, Tie };
class WinnerAt {
public:
    // The model must be defined (model_undefined_reason empty).
    explicit WinnerAt(const TwoClassModel& model)
        : difference_(model) {}
    Winner operator()(double x, double y) const {
        const long double h = difference_(x, y);
        return h > 0 ? Winner::Class1 : h < 0 ? Winner::Class2 : Winner::Tie;
    }

private:
    DifferenceAt difference_;
};

// Everything the chart needs at once; Undefined holds the model's reason and leaves the rest
// empty (the box then spans -1 .. 1 on both axes). The boundary is traced in Box, widened to
// hold `view` when one is given: the part of the plane a chart shows, which at equal scale or
// after a zoom out reaches beyond the box.
struct ModelChart {
    std::string Undefined;
    Polyline Class1Sigma1;
    Polyline Class1Sigma2;
    Polyline Class2Sigma1;
    Polyline Class2Sigma2;
    ChartBox Box;
    std::vector<Polyline> Boundary;
};
ModelChart model_chart(const TwoClassModel& model, const BoundaryConic& conic,
                       const std::optional<ChartBox>& view = std::nullopt);
// The smallest box holding both.
ChartBox united(const ChartBox& a, const ChartBox& b);

} // namespace theory
