#pragma once

#include <qcustomplot.h>

#include <algorithm>
#include <vector>

// Keeping a series' points in ascending x, a new point after the points with the same x.
namespace point_order {

// QCPDataContainer::add appends when x is not below the last key, but a point inside the range
// goes in at the lower bound, before the points with the same x. Here it goes after them: the
// points above x come off, the new one is appended, and they go back on. Adding (1, 4) to
// (1, 1) (1, 3) (2, 2) gives (1, 1) (1, 3) (1, 4) (2, 2).
template <typename Data>
void insertAfterEqual(QCPDataContainer<Data>& container, double x, double y) {
    if (container.isEmpty() || x >= (container.constEnd() - 1)->key ||
        x < container.constBegin()->key) {
        container.add(Data(x, y));
        return;
    }
    const auto above =
        std::upper_bound(container.constBegin(), container.constEnd(), x,
                         [](double key, const Data& point) { return key < point.key; });
    if (above == container.constBegin() || (above - 1)->key != x) {
        // No point has this x: the lower bound is the right place too, and cheaper.
        container.add(Data(x, y));
        return;
    }
    const QVector<Data> tail(above, container.constEnd());
    container.removeAfter(x);
    container.add(Data(x, y));
    container.add(tail, true);
}

// Merges a batch into the container's points as that many insertAfterEqual calls in index order
// would: the batch sorted stably by x, then merged stably behind the points already held.
// QCPDataContainer::add sorts unstably and may put equal keys in front, so the container is
// rebuilt with set(..., alreadySorted) instead.
template <typename Data>
void mergeInXOrder(QCPDataContainer<Data>& container, const std::vector<double>& xs,
                   const std::vector<double>& ys) {
    const auto byKey = [](const Data& a, const Data& b) {
        return a.key < b.key;
    };
    QVector<Data> merged;
    merged.reserve(container.size() + static_cast<qsizetype>(xs.size()));
    for (auto it = container.constBegin(); it != container.constEnd(); ++it) {
        merged.append(*it);
    }
    const qsizetype held = merged.size();
    for (std::size_t i = 0; i < xs.size(); ++i) {
        merged.append(Data(xs[i], ys[i]));
    }
    const auto middle = merged.begin() + held;
    if (!std::is_sorted(middle, merged.end(), byKey)) {
        std::stable_sort(middle, merged.end(), byKey);
    }
    if (held > 0 && byKey(*middle, *(middle - 1))) {
        std::inplace_merge(merged.begin(), middle, merged.end(), byKey);
    }
    container.set(merged, true);
}

} // namespace point_order
