#pragma once

// One class of the two-class experiment as the discriminant, the sample transform and the exact
// figures see it: means, standard deviations (square roots of the entered variances) and the
// correlation coefficient (entered covariance over SigmaX * SigmaY).
struct ClassParams {
    double MeanX = 0;
    double MeanY = 0;
    double SigmaX = 0;
    double SigmaY = 0;
    double Rho = 0;

    friend bool operator==(const ClassParams&, const ClassParams&) = default;
};
