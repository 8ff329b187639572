#include "theory/conic.h"
#include "theory/explored_model.h"
#include "theory/presets.h"
#include "theory_helpers.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

namespace {

using theory::ClassField;
using theory::ExploredClass;
using theory::ExploredModel;
using theory::MaxCorrelation;

double correlation_of(const ExploredClass& c) {
    return c.Covariance / std::sqrt(c.VarianceX * c.VarianceY);
}

// A number written as "Use on page 2" writes it (the shortest text that reads back as it) and
// read back as page-2 Generate reads a box: into extended precision, then stored as a double.
long double through_a_box(double value) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::strtold(std::string(text, end).c_str(), nullptr);
}

// What page-2 Generate stores for a typed explored model: sigma = sqrt(variance),
// rho = covariance / (sigmaX sigmaY), the priors as typed.
theory::TwoClassModel generated_from_boxes(const ExploredModel& m) {
    const auto stored = [](const ExploredClass& c) {
        const auto sx = static_cast<double>(std::sqrt(through_a_box(c.VarianceX)));
        const auto sy = static_cast<double>(std::sqrt(through_a_box(c.VarianceY)));
        return ClassParams{
            static_cast<double>(through_a_box(c.MeanX)),
            static_cast<double>(through_a_box(c.MeanY)), sx, sy,
            static_cast<double>(through_a_box(c.Covariance) / (static_cast<long double>(sx) * sy))};
    };
    return {stored(m.Class1), stored(m.Class2), static_cast<double>(through_a_box(m.Prior1)),
            static_cast<double>(through_a_box(m.prior2()))};
}

TEST(ExploredModel, ComesFromThePageTwoModelWithPriorsAddingUpToOne) {
    const theory::TwoClassModel m{{1, -2, 0.5, 2, -0.6}, {0, 3, 1.5, 0.25, 0.3}, 1, 3};
    const ExploredModel e = theory::explored_model(m);
    EXPECT_EQ(e.Class1.MeanX, 1.0);
    EXPECT_EQ(e.Class1.MeanY, -2.0);
    EXPECT_EQ(e.Class1.VarianceX, 0.25);
    EXPECT_EQ(e.Class1.VarianceY, 4.0);
    EXPECT_DOUBLE_EQ(e.Class1.Covariance, -0.6);
    EXPECT_DOUBLE_EQ(e.Class2.Covariance, 0.3 * 1.5 * 0.25);
    EXPECT_EQ(e.Prior1, 0.25);
    EXPECT_EQ(e.prior2(), 0.75);
    // And back: the standard deviations and correlations page 2 would store.
    const theory::TwoClassModel back = theory::two_class_model(e);
    EXPECT_EQ(back.Class1.SigmaX, 0.5);
    EXPECT_EQ(back.Class1.SigmaY, 2.0);
    EXPECT_DOUBLE_EQ(back.Class1.Rho, -0.6);
    EXPECT_DOUBLE_EQ(back.Class2.Rho, 0.3);
    EXPECT_EQ(back.Prior1, 0.25);
    EXPECT_EQ(back.Prior2, 0.75);
}

// A model written into the page-2 boxes and generated from there is the same model; a change a
// student can make is not.
TEST(ExploredModel, SameModelAfterTheRoundTripThroughPageTwoButNotAfterAChange) {
    const ExploredModel models[] = {
        {{0, 0, 0.1, 0.1, 0}, {1, 1, 0.1, 0.1, 0}, 0.5},
        {{-0.3, 1e-17, 0.7, 2.9, -1.1}, {1e6, -2e-5, 3e-8, 7e-9, 1e-8}, 0.123456789},
        {{0, 0, 1e-150, 1e-150, 0}, {1, 1, 1e150, 1e150, 0}, 0.9999},
    };
    for (const ExploredModel& m : models) {
        SCOPED_TRACE(m.Prior1);
        const ExploredModel back = theory::explored_model(generated_from_boxes(m));
        EXPECT_TRUE(theory::same_model(m, back));
        EXPECT_TRUE(theory::same_model(back, m));
        // A billionth of the field's own scale: of a mean's magnitude plus the standard
        // deviation along it, of a variance, of a covariance's largest value.
        const ExploredClass& c = m.Class2;
        const struct {
            ClassField field;
            double scale;
        } changes[] = {
            {ClassField::MeanX, std::fabs(c.MeanX) + std::sqrt(c.VarianceX)},
            {ClassField::MeanY, std::fabs(c.MeanY) + std::sqrt(c.VarianceY)},
            {ClassField::VarianceX, c.VarianceX},
            {ClassField::VarianceY, c.VarianceY},
            {ClassField::Covariance, std::sqrt(c.VarianceX * c.VarianceY)},
        };
        for (const auto& change : changes) {
            ExploredModel changed = m;
            const double value = theory::field_value(changed.Class2, change.field);
            theory::set_field(changed.Class2, change.field, value + change.scale * 1e-9);
            EXPECT_FALSE(theory::same_model(m, changed)) << static_cast<int>(change.field);
        }
        ExploredModel prior = m;
        prior.Prior1 = m.Prior1 * (1 - 1e-9);
        EXPECT_FALSE(theory::same_model(m, prior));
    }
}

struct ProblemRow {
    const char* what;
    ExploredModel model;
    const char* problem;
};

const ExploredClass fine_class{0, 0, 1, 2, 0.5};

const ProblemRow problem_rows[] = {
    {"a proper model", {fine_class, {1, 1, 1, 1, 0}, 0.3}, ""},
    {"a variance of 0",
     {fine_class, {1, 1, 0, 1, 0}, 0.3},
     "class 2 has a variance that is not above 0"},
    {"a negative variance",
     {{0, 0, 1, -1, 0}, fine_class, 0.3},
     "class 1 has a variance that is not above 0"},
    {"covariance as large as the variances allow",
     {{0, 0, 1, 4, 2}, fine_class, 0.3},
     "class 1 has a covariance matrix that is not positive definite"},
    {"covariance beyond",
     {fine_class, {0, 0, 1, 4, -2.5}, 0.3},
     "class 2 has a covariance matrix that is not positive definite"},
    {"not a number",
     {{NAN, 0, 1, 1, 0}, fine_class, 0.3},
     "class 1 has a number that is not finite"},
    {"an infinite variance",
     {fine_class, {0, 0, INFINITY, 1, 0}, 0.3},
     "class 2 has a number that is not finite"},
    {"P(w1) = 0", {fine_class, fine_class, 0}, "P(w1) is not strictly between 0 and 1"},
    {"P(w1) = 1", {fine_class, fine_class, 1}, "P(w1) is not strictly between 0 and 1"},
    {"P(w1) not a number", {fine_class, fine_class, NAN}, "P(w1) is not strictly between 0 and 1"},
};

TEST(ExploredModel, ProblemsAreNamed) {
    for (const ProblemRow& row : problem_rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(theory::explored_model_problem(row.model), row.problem);
    }
}

TEST(FieldRange, KeepsTheCorrelationWithinItsLimitWhateverTheOtherFields) {
    const ExploredClass classes[] = {
        {0, 0, 1, 1, 0}, {2, 1, 0.04, 25, 0.9}, {0, 0, 3e-7, 5e5, -0.3}};
    for (const ExploredClass& c : classes) {
        SCOPED_TRACE(c.VarianceY);
        const theory::FieldRange cov = theory::field_range(c, ClassField::Covariance);
        for (const double bound : {cov.Min, cov.Max}) {
            ExploredClass at = c;
            at.Covariance = bound;
            EXPECT_LE(std::fabs(correlation_of(at)), MaxCorrelation);
            EXPECT_GT(std::fabs(correlation_of(at)), MaxCorrelation * (1 - 1e-12));
        }
        for (const ClassField field : {ClassField::VarianceX, ClassField::VarianceY}) {
            const theory::FieldRange variance = theory::field_range(c, field);
            ExploredClass at = c;
            theory::set_field(at, field, variance.Min);
            EXPECT_LE(std::fabs(correlation_of(at)), MaxCorrelation);
            EXPECT_GE(variance.Min, theory::MinVariance);
            EXPECT_EQ(variance.Max, theory::MaxMagnitude);
            EXPECT_TRUE(theory::explored_model_problem({at, at, 0.5}).empty());
        }
        const theory::FieldRange mean = theory::field_range(c, ClassField::MeanX);
        EXPECT_EQ(mean.Min, -theory::MaxMagnitude);
        EXPECT_EQ(mean.Max, theory::MaxMagnitude);
    }
}

TEST(FieldRange, HoldsAPresentValueBeyondTheLimits) {
    // A nearly singular class from page 2 and a prior of 1e-300 are shown as they are.
    const ExploredClass nearly{0, 0, 1, 1, 0.999999999};
    const theory::FieldRange cov = theory::field_range(nearly, ClassField::Covariance);
    EXPECT_EQ(cov.Max, 0.999999999);
    EXPECT_LT(cov.Min, -MaxCorrelation * 0.999);
    const ExploredClass tiny{0, 0, 1e-150, 1e150, 0};
    EXPECT_EQ(theory::field_range(tiny, ClassField::VarianceX).Min, 1e-150);
    EXPECT_EQ(theory::field_range(tiny, ClassField::VarianceY).Max, 1e150);
    EXPECT_EQ(theory::prior_range(1e-300).Min, 1e-300);
    EXPECT_EQ(theory::prior_range(1e-300).Max, 1 - theory::MinPrior);
    EXPECT_EQ(theory::prior_range(0.5).Min, theory::MinPrior);
}

// Each preset's boundary is the kind its name says; the expected kinds are written here, not
// taken from the presets.
TEST(ExplorePresets, GiveTheBoundaryKindTheirNamesSay) {
    const struct {
        const char* name;
        theory::BoundaryKind kind;
    } expected[] = {
        {"Equal spherical covariances", theory::BoundaryKind::Line},
        {"Equal covariances", theory::BoundaryKind::Line},
        {"Different covariances", theory::BoundaryKind::Ellipse},
        {"Hyperbola", theory::BoundaryKind::Hyperbola},
        {"Parabola", theory::BoundaryKind::Parabola},
        {"Two lines", theory::BoundaryKind::TwoLines},
        {"Identical classes", theory::BoundaryKind::IdenticalClasses},
    };
    const auto presets = theory::explore_presets();
    ASSERT_EQ(presets.size(), std::size(expected));
    for (std::size_t i = 0; i < presets.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(presets[i].Name, expected[i].name);
        EXPECT_EQ(theory::explored_model_problem(presets[i].Model), "");
        const theory::BoundaryConic conic =
            theory::boundary_conic(theory::two_class_model(presets[i].Model));
        EXPECT_EQ(theory::boundary_kind_name(conic.Kind),
                  theory::boundary_kind_name(expected[i].kind));
    }
}

// What each preset's sentence tells the student, checked on its model: every claim of the
// sentence, worked out here from the conic and the discriminants, not read from the sentence.
struct LessonRow {
    const char* name;
    const char* says; // words the sentence must contain
    void (*check)(const ExploredModel& m);
};

// g1 - g2 of the preset at a point; positive where class 1 wins.
long double difference(const ExploredModel& m, double x, double y) {
    return theory::DifferenceAt(theory::two_class_model(m))(x, y);
}

std::array<double, 6> coefficients(const ExploredModel& m) {
    return theory::boundary_conic(theory::two_class_model(m)).Coefficients;
}

const LessonRow lessons[] = {
    {"Equal spherical covariances", "perpendicular to μ2 − μ1",
     [](const ExploredModel& m) {
         // The normal (d, e) along m2 - m1, the midpoint on the line, P(w1) = 0.8 moving it
         // towards m2: the midpoint then lies on class 1's side.
         const auto c = coefficients(m);
         const double dx = m.Class2.MeanX - m.Class1.MeanX, dy = m.Class2.MeanY - m.Class1.MeanY;
         EXPECT_NEAR(c[3] * dy - c[4] * dx, 0, 1e-12);
         const double mx = (m.Class1.MeanX + m.Class2.MeanX) / 2;
         const double my = (m.Class1.MeanY + m.Class2.MeanY) / 2;
         EXPECT_NEAR(static_cast<double>(difference(m, mx, my)), 0, 1e-12);
         ExploredModel likelier = m;
         likelier.Prior1 = 0.8;
         EXPECT_GT(difference(likelier, mx, my), 0);
     }},
    {"Equal covariances", "only when μ2 − μ1 is an eigenvector of Σ",
     [](const ExploredModel& m) {
         // The normal is along S^-1 (m2 - m1), which is not along m2 - m1 here.
         const auto c = coefficients(m);
         const ExploredClass& s = m.Class1;
         const double dx = m.Class2.MeanX - m.Class1.MeanX, dy = m.Class2.MeanY - m.Class1.MeanY;
         const double nx = s.VarianceY * dx - s.Covariance * dy;
         const double ny = -s.Covariance * dx + s.VarianceX * dy;
         EXPECT_NEAR(c[3] * ny - c[4] * nx, 0, 1e-12);
         EXPECT_GT(std::fabs(c[3] * dy - c[4] * dx), 0.1);
     }},
    {"Different covariances", "Σ2 − Σ1 is positive definite",
     [](const ExploredModel& m) {
         const double a = m.Class2.VarianceX - m.Class1.VarianceX;
         const double b = m.Class2.Covariance - m.Class1.Covariance;
         const double d = m.Class2.VarianceY - m.Class1.VarianceY;
         EXPECT_GT(a, 0);
         EXPECT_GT(a * d - b * b, 0);
         EXPECT_GT(difference(m, m.Class1.MeanX, m.Class1.MeanY), 0);
         for (const double angle : {0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0}) {
             EXPECT_LT(difference(m, 100 * std::cos(angle), 100 * std::sin(angle)), 0) << angle;
         }
     }},
    {"Hyperbola", "each class wins far out along its own long axis",
     [](const ExploredModel& m) {
         EXPECT_GT(m.Class1.VarianceX, m.Class1.VarianceY);
         EXPECT_GT(m.Class2.VarianceY, m.Class2.VarianceX);
         for (const double far : {100.0, -100.0}) {
             EXPECT_GT(difference(m, far, 0), 0) << far;
             EXPECT_LT(difference(m, 0, far), 0) << far;
         }
     }},
    {"Parabola", "class 1, the narrower in y, keeps its inside",
     [](const ExploredModel& m) {
         const auto c = coefficients(m);
         EXPECT_EQ(c[0], 0) << "no x² term";
         EXPECT_EQ(c[1], 0);
         EXPECT_NE(c[2], 0);
         EXPECT_LT(m.Class1.VarianceY, m.Class2.VarianceY);
         EXPECT_EQ(m.Class1.MeanY, m.Class2.MeanY) << "the means apart along x";
         // Inside: class 1's mean and far out along -x; outside far along +x and far in y.
         EXPECT_GT(difference(m, m.Class1.MeanX, m.Class1.MeanY), 0);
         EXPECT_GT(difference(m, -100, 0), 0);
         EXPECT_LT(difference(m, 100, 0), 0);
         EXPECT_LT(difference(m, 0, 100), 0);
     }},
    {"Two lines", "two lines through the mean (y = ±x here)",
     [](const ExploredModel& m) {
         for (const double t : {-3.0, -0.5, 1.0, 2.5}) {
             EXPECT_NEAR(static_cast<double>(difference(m, t, t)), 0, 1e-12);
             EXPECT_NEAR(static_cast<double>(difference(m, t, -t)), 0, 1e-12);
         }
         ExploredModel other = m;
         other.Prior1 = 0.6;
         EXPECT_EQ(theory::boundary_conic(theory::two_class_model(other)).Kind,
                   theory::BoundaryKind::Hyperbola);
     }},
    {"Identical classes", "g1 − g2 = ln(P(w1) / P(w2)) everywhere",
     [](const ExploredModel& m) {
         ExploredModel other = m;
         other.Prior1 = 0.3;
         for (const double x : {-5.0, 0.5, 7.0}) {
             EXPECT_EQ(difference(m, x, 1), 0);
             EXPECT_NEAR(static_cast<double>(difference(other, x, 1)), std::log(0.3 / 0.7), 1e-15);
         }
     }},
};

TEST(ExplorePresets, EachSentenceSaysWhatItsCaseTeaches) {
    const auto presets = theory::explore_presets();
    ASSERT_EQ(presets.size(), std::size(lessons));
    for (std::size_t i = 0; i < presets.size(); ++i) {
        const LessonRow& row = lessons[i];
        SCOPED_TRACE(row.name);
        ASSERT_EQ(presets[i].Name, row.name);
        const std::string_view lesson = presets[i].Lesson;
        EXPECT_NE(lesson.find(row.says), std::string_view::npos) << lesson;
        // One sentence: a single full stop, at the end.
        EXPECT_EQ(lesson.find(". "), std::string_view::npos) << lesson;
        EXPECT_TRUE(lesson.ends_with('.')) << lesson;
        row.check(presets[i].Model);
    }
}

// The spherical preset's line is the perpendicular bisector of the means, and a prior moves it
// along m2 - m1 by sigma^2 ln(P1 / P2) / |m2 - m1| towards the less likely class.
TEST(ExplorePresets, SphericalLineIsTheBisectorMovedByThePriors) {
    ExploredModel m = theory::explore_presets()[0].Model;
    const double dx = m.Class2.MeanX - m.Class1.MeanX;
    const double dy = m.Class2.MeanY - m.Class1.MeanY;
    const double distance = std::hypot(dx, dy);
    for (const double prior : {0.5, 0.8, 0.1}) {
        SCOPED_TRACE(prior);
        m.Prior1 = prior;
        const theory::BoundaryConic conic = theory::boundary_conic(theory::two_class_model(m));
        ASSERT_EQ(conic.Kind, theory::BoundaryKind::Line);
        const auto& c = conic.Coefficients;
        // The normal (d, e) is along m2 - m1.
        EXPECT_NEAR(c[3] * dy - c[4] * dx, 0, 1e-12);
        // Where the line crosses the segment between the means, measured from the midpoint.
        const double mx = (m.Class1.MeanX + m.Class2.MeanX) / 2;
        const double my = (m.Class1.MeanY + m.Class2.MeanY) / 2;
        const double s = -(c[3] * mx + c[4] * my + c[5]) / (c[3] * dx + c[4] * dy) * distance;
        EXPECT_NEAR(s, m.Class1.VarianceX * std::log(prior / (1 - prior)) / distance, 1e-12);
    }
}

} // namespace
