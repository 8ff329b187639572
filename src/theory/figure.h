#pragma once

#include <cmath>
#include <string>
#include <utility>

namespace theory {

// One number the Theory page shows, or the reason it cannot show one. A figure is never NaN or
// an infinity: a value that does not come out finite becomes undefined with the reason given,
// so the page writes "undefined: <reason>" and never prints "nan".
class Figure {
public:
    Figure()
        : reason_("not computed") {}

    static Figure of(double value, std::string reason_if_not_finite = "not a finite number") {
        Figure f;
        if (std::isfinite(value)) {
            f.value_ = value;
            f.reason_.clear();
        } else {
            f.reason_ = std::move(reason_if_not_finite);
        }
        return f;
    }
    // An extended result: beyond the double range it is undefined rather than converted (a
    // long double that large has no double value).
    static Figure of_extended(long double value,
                              std::string reason_if_not_finite = "beyond the range of a double") {
        if (!(std::fabs(value) <= 1.7976931348623157e308L)) {
            return undefined(std::move(reason_if_not_finite));
        }
        return of(static_cast<double>(value));
    }
    static Figure undefined(std::string reason) {
        Figure f;
        f.reason_ = std::move(reason);
        return f;
    }

    bool defined() const { return reason_.empty(); }
    // The value; 0 when undefined.
    double value() const { return value_; }
    // Why there is no value ("Count 1", "standard deviation 0"); empty when defined.
    const std::string& reason() const { return reason_; }

private:
    double value_ = 0;
    std::string reason_;
};

} // namespace theory
