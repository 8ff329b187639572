/*
 * A constant table pairs control names with the sentences that explain them, and one accessor
 * hands the table out as a read-only view. Nothing here looks a control up or checks that a name
 * exists, so renaming a control means changing its row by hand. The wording restates behaviour
 * coded elsewhere: the 0 to 10000 limit is plain text in four rows, the interval Min ≤ v < Max in
 * two, and the remark that row 2, column 1 goes unread mirrors how the class parameters are read.
 * A change to any of these has to be carried over to the texts.
 */
#include "window/form1_help.h"

namespace form1_help {

namespace {

using control_help::Entry;

// The spinners and their edit boxes say the same: to a person they are one control.
const Entry Entries[] = {
    // Page 1
    {"UpDown1", "Count: how many samples page-1 Generate draws from each of the two generators, "
                "0 to 10000"},
    {"Edit1", "Count: how many samples page-1 Generate draws from each of the two generators, "
              "0 to 10000"},
    {"Button1", "Generate: draws Count samples with the typed mean and standard deviation from "
                "the Box\u2013Muller transform and from the polar method, lists them side by side "
                "and plots both sequences"},
    {"Edit2", "Min: the lower end of the histogram range; a sample v is counted when "
              "Min \u2264 v < Max"},
    {"Edit3", "Max: the upper end of the histogram range; a sample v is counted when "
              "Min \u2264 v < Max"},
    {"Edit4", "Bin: the width of each histogram bin"},
    {"Button2", "Histogram: counts both sample sets of the last Generate into bins of width Bin "
                "from Min to Max and draws the two histograms bar by bar"},
    {"Edit5", "Mean: the mean \u03bc of the normal distribution page-1 Generate draws from"},
    {"Edit6", "Std. Dev: the standard deviation \u03c3 of the normal distribution page-1 "
              "Generate draws from"},
    {"Memo1", "The samples of the last page-1 Generate, one pair a line: Box\u2013Muller, then "
              "the polar method (Randg)"},
    // Page 2: the class parameters
    {"mu1X", "Class 1 mean vector \u03bc1, row 1: the mean of x"},
    {"mu1Y", "Class 1 mean vector \u03bc1, row 2: the mean of y"},
    {"S1_11", "Class 1 covariance matrix, row 1, column 1: the variance of x"},
    {"S1_12", "Class 1 covariance matrix, row 1, column 2: the covariance of x and y"},
    {"S1_21", "Class 1 covariance matrix, row 2, column 1. Read by no command: the matrix is "
              "symmetric, row 1 column 2 is used"},
    {"S1_22", "Class 1 covariance matrix, row 2, column 2: the variance of y"},
    {"mu2X", "Class 2 mean vector \u03bc2, row 1: the mean of x"},
    {"mu2Y", "Class 2 mean vector \u03bc2, row 2: the mean of y"},
    {"S2_11", "Class 2 covariance matrix, row 1, column 1: the variance of x"},
    {"S2_12", "Class 2 covariance matrix, row 1, column 2: the covariance of x and y"},
    {"S2_21", "Class 2 covariance matrix, row 2, column 1. Read by no command: the matrix is "
              "symmetric, row 1 column 2 is used"},
    {"S2_22", "Class 2 covariance matrix, row 2, column 2: the variance of y"},
    {"edPw1", "P(w1): the prior probability of class 1, above 0"},
    {"edPw2", "P(w2): the prior probability of class 2, above 0"},
    // Page 2: the left column
    {"UpDown2", "Sample Count: how many samples page-2 Generate draws from each class, "
                "0 to 10000"},
    {"Edit15", "Sample Count: how many samples page-2 Generate draws from each class, "
               "0 to 10000"},
    {"Button3", "Generate: draws Sample Count samples from each class, classifies every sample "
                "with the Bayes rule, plots right and wrong ones, traces the decision boundary "
                "and writes the error counts and rates under the chart"},
    {"tstX", "Test point, x: the x of the point Test classifies"},
    {"tstY", "Test point, y: the y of the point Test classifies"},
    {"Button4", "Test: classifies the test point (x, y) with the class model of the last "
                "Generate and names its class"},
    {"Memo2", "The class 1 samples of the last page-2 Generate, one x, y pair a line"},
    {"Memo3", "The class 2 samples of the last page-2 Generate, one x, y pair a line"},
};

} // namespace

// The returned span owns nothing and copies no rows. It points at the array above, which has
// static storage duration, so a caller may keep the view after the call. The elements are const,
// which means a caller that wants different wording has to build its own entries.
std::span<const control_help::Entry> entries() {
    // The array converts to a span that takes its length from the array type, so there is no
    // separate count or end marker to maintain: one more row in the table makes the view one
    // longer.
    return Entries;
}

} // namespace form1_help
