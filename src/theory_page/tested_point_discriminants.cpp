/*
 * Evaluates both classes' discriminants at one point and turns a thrown exception into an
 * undefined figure carrying its message.
 */
#include "theory_page/tested_point_discriminants.h"

#include "experiment/discriminant.h"

#include <exception>

namespace {

theory::Figure discriminantFigure(const ClassParams& c, SamplePoint point, double prior) {
    // Caught per class, so a failure in one discriminant still leaves the other's number.
    try {
        return theory::Figure::of(discriminant(c, point, prior));
    } catch (const std::exception& error) {
        return theory::Figure::undefined(error.what());
    }
}

} // namespace

TestedPointDiscriminants tested_point_discriminants(const theory::TwoClassModel& model,
                                                    SamplePoint point) {
    return {discriminantFigure(model.Class1, point, model.Prior1),
            discriminantFigure(model.Class2, point, model.Prior2)};
}
