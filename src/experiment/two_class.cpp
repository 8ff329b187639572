/*
 * Turns standard normal draws into correlated sample points and writes points as memo text. The
 * sampling loop draws the values first, then forms the pair, then appends its line.
 */
#include "experiment/two_class.h"

#include "recog/random.h"
#include "rtl/checked.h"
#include "rtl/number_text.h"

double standard_normal() {
    return rtl::store_double(Randg(0.0L, 1.0L));
}

void correlated_sample(const ClassParams& params, double z1, double z2, SamplePoint& out) {
    const long double sx = params.SigmaX;
    const long double sy = params.SigmaY;
    const long double rho = params.Rho;
    out.X = rtl::store_double(sx * z1 + params.MeanX);
    // With Rho 0.6, SigmaY 2, MeanY 1, z1 1 and z2 0.5: 0.8 * 2 * 0.5 + (1.2 + 1) = 3.
    out.Y = rtl::store_double(rtl::checked_sqrt(1.0L - rho * rho) * sy * z2 +
                              (rho * sy * z1 + params.MeanY));
}

void append_sample_line(std::string& text, const SamplePoint& sample,
                        std::string_view decimal_separator) {
    // The pattern 0.00"," for x, then 0.00 for y, written straight into the list.
    rtl::append_fixed2(text, sample.X, decimal_separator);
    text += ',';
    rtl::append_fixed2(text, sample.Y, decimal_separator);
    text += "\r\n";
}
