/*
 * Splits the boundary grid into runs of neighbouring columns, scanned through rtl::Parts. The
 * constructor fills both coordinate lists before the work is created, so the parts only read them
 * and each writes to its own Part. Failures are kept as flags until finish(), which joins the work
 * and then either joins up the marks in column order or repeats the whole scan serially.
 */
#include "experiment/boundary_scan.h"

#include "rtl/checked.h"

#include <algorithm>

double boundary_step(double min, double max) {
    return rtl::store_double((static_cast<long double>(max) - min) / BoundarySteps);
}

namespace {

// The values scan_boundary visits along one axis: min, then each repeated addition of the
// step while it is at most max, up to MaxAxisValues. The addition after the last value is
// made too, as the scan makes it, so that it fails here where it would fail there.
std::vector<double> axis_values(double min, double max) {
    const double step = boundary_step(min, max);
    std::vector<double> values{min};
    double value = min;
    int count = 0;
    for (;;) {
        value = boundary_advance(value, step);
        // min is already listed, so a step of 0 adds 300 more and stops at 301 values.
        if (!(value <= max && ++count < MaxAxisValues)) {
            return values;
        }
        values.push_back(value);
    }
}

} // namespace

BoundaryScanInParts::BoundaryScanInParts(const SampleBox& box, const PreparedDiscriminant& g2_at,
                                         const PreparedDiscriminant& g1_at)
    : box_(box)
    , g2_(g2_at)
    , g1_(g1_at) {
    // Returning early leaves work_ null, which finish() takes as nothing to join.
    if (g2_.fails() || g1_.fails()) {
        failed_ = true;
        return;
    }
    try {
        xs_ = axis_values(box.MinX, box.MaxX);
        ys_ = axis_values(box.MinY, box.MaxY);
    } catch (...) {
        failed_ = true;
        return;
    }
    const std::size_t threads = rtl::helper_threads();
    const std::size_t count = std::min(xs_.size(), 4 * std::max<std::size_t>(threads, 1));
    // Sized before the work exists, because running parts hold references into it.
    parts_.resize(count);
    work_ = std::make_unique<rtl::Parts>(count, threads, [this, count](std::size_t p) {
        const std::size_t columns = xs_.size();
        // Neighbouring parts share a bound, so no column is missed or scanned twice: 301 columns
        // in 32 parts give 0 to 9, 9 to 18, and the last ends at 301.
        scanColumns(parts_[p], columns * p / count, columns * (p + 1) / count);
    });
}

BoundaryScanInParts::~BoundaryScanInParts() = default;

void BoundaryScanInParts::scanColumns(Part& part, std::size_t begin, std::size_t end) const {
    try {
        for (std::size_t column = begin; column < end; ++column) {
            const double x = xs_[column];
            for (const double y : ys_) {
                scan_point(x, y, g2_, g1_,
                           [&part](double mx, double my) { part.Marks.add(mx, my); });
            }
        }
    } catch (...) {
        part.Failed = true;
    }
}

void BoundaryScanInParts::finish(PointList& marks) {
    if (work_ != nullptr) {
        work_->join();
    }
    // Read only after the join, since the parts set Failed while they run. Nothing has been
    // appended to marks yet, so the serial scan duplicates none.
    if (failed_ ||
        std::any_of(parts_.begin(), parts_.end(), [](const Part& part) { return part.Failed; })) {
        scan_boundary(box_, g2_, g1_, [&marks](double x, double y) { marks.add(x, y); });
        return;
    }
    std::size_t total = marks.size();
    for (const Part& part : parts_) {
        total += part.Marks.size();
    }
    marks.X.reserve(total);
    marks.Y.reserve(total);
    for (const Part& part : parts_) {
        marks.append(part.Marks);
    }
}
