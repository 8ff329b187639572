#pragma once

#include "theory/two_class_model.h"
#include "values/class_params.h"

#include <string>

namespace theory {

// One class as the Theory page's explore controls show it: the mean and the entries of the
// covariance matrix [[VarianceX, Covariance], [Covariance, VarianceY]], the numbers a student
// types on page 2, rather than the standard deviations and correlation the discriminants use.
struct ExploredClass {
    double MeanX = 0;
    double MeanY = 0;
    double VarianceX = 0;
    double VarianceY = 0;
    double Covariance = 0;

    friend bool operator==(const ExploredClass&, const ExploredClass&) = default;
};

// The model a student moves on the Theory page. It has one prior: P(w2) = 1 - P(w1) always,
// whereas page 2 takes two numbers and uses only their ratio.
struct ExploredModel {
    ExploredClass Class1;
    ExploredClass Class2;
    double Prior1 = 0.5;

    double prior2() const { return 1 - Prior1; }
    friend bool operator==(const ExploredModel&, const ExploredModel&) = default;
};

// Variances sigma^2 and covariance rho sigmaX sigmaY, each from the extended product rounded
// once.
ExploredClass explored_class(const ClassParams& c);
// What page 2 stores for these variances and this covariance: sigma = sqrt(variance) and
// rho = covariance / (sigmaX sigmaY), in extended precision rounded once, as its Generate
// computes them from the typed texts.
ClassParams class_params(const ExploredClass& c);
// A page-2 model with its priors scaled to add up to 1: priors 1 and 3 give P(w1) = 0.25.
// The scaling changes no figure, since every figure depends on the priors' ratio only.
ExploredModel explored_model(const TwoClassModel& model);
// The explored model as the core's figures take it, priors P(w1) and 1 - P(w1).
TwoClassModel two_class_model(const ExploredModel& model);

// The largest |rho| a change on the page may give a class. At 0.9999 the correlation matrix
// has a condition number of about 2e4 and the 1-sigma ellipse an axis ratio of about 141:
// still an ellipse on any chart, and far from the singular matrix at |rho| = 1.
constexpr double MaxCorrelation = 0.9999;

// Why the model cannot be shown (a variance not above 0, |rho| not below 1, a prior not
// strictly between 0 and 1, a number that is not finite), or empty when it can. A model from a
// completed page-2 Generate always can; the page's own changes keep to the narrower limits of
// field_range and the drags.
std::string explored_model_problem(const ExploredModel& model);

// Whether two models are the same up to the rounding of the conversions between them: a model
// written into the page-2 boxes with the shortest texts that read back as its numbers, and
// generated from there, comes back as the same model though its variances have been through a
// square root and back. Means within 1e-12 of their magnitude plus the larger standard
// deviation along their axis, variances within 1e-12 relative, covariances within
// 1e-12 sqrt(VarianceX VarianceY), the priors within 1e-12 relative.
bool same_model(const ExploredModel& a, const ExploredModel& b);

// The numbers of a class one by one, as the spin boxes take them.
enum class ClassField { MeanX, MeanY, VarianceX, VarianceY, Covariance };
double field_value(const ExploredClass& c, ClassField field);
void set_field(ExploredClass& c, ClassField field, double value);

// The values a field may take with the class's other fields as they are: a mean within
// +-MaxMagnitude; a variance from MinVariance to MaxMagnitude but large enough that
// |rho| <= MaxCorrelation with the covariance as it is; a covariance with |rho| <= MaxCorrelation.
// The range always holds the field's present value, so that a model from page 2 beyond these
// limits is shown as it is, only not taken further out.
struct FieldRange {
    double Min = 0;
    double Max = 0;
};
constexpr double MaxMagnitude = 1e100;
constexpr double MinVariance = 1e-100;
FieldRange field_range(const ExploredClass& c, ClassField field);
// P(w1) from MinPrior to 1 - MinPrior, and the present value.
constexpr double MinPrior = 1e-4;
FieldRange prior_range(double prior1);

} // namespace theory
