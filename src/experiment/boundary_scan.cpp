/*
 * Computes the scan's grid step, widening max so the subtraction runs in extended precision.
 */
#include "experiment/boundary_scan.h"

#include "rtl/checked.h"

double boundary_step(double min, double max) {
    return rtl::store_double((static_cast<long double>(max) - min) / BoundarySteps);
}
