#pragma once

#include <cstddef>
#include <vector>

// Points in the order gathered, as the two coordinate lists a chart series takes in one call.
struct PointList {
    std::vector<double> X;
    std::vector<double> Y;

    std::size_t size() const { return X.size(); }
    void add(double x, double y) {
        X.push_back(x);
        Y.push_back(y);
    }
    // The points of `later` after these.
    void append(const PointList& later) {
        X.insert(X.end(), later.X.begin(), later.X.end());
        Y.insert(Y.end(), later.Y.begin(), later.Y.end());
    }
};
