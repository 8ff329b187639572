// Page "2 Dimensional Multivariate Gaussian": Generate and Test.
#include "main/form1.h"

#include "rtl/checked.h"
#include "rtl/number_text.h"

// Unlike page 1, this page strips the text before converting it, so surrounding blanks do no harm.
long double TForm1::trimmedNumber(const QLineEdit* edit, const std::string& separator) {
    const std::string text = edit->text().toStdString();
    return rtl::text_to_float(rtl::trim_controls(text), separator);
}

// Fields are stored one at a time in this order, so a text that fails to convert leaves the
// earlier fields new and the later ones as they were.
void TForm1::ReadClassModel() {
    const std::string sep = decimalSeparator();
    Prior1 = rtl::store_double(trimmedNumber(edPw1, sep));
    Prior2 = rtl::store_double(trimmedNumber(edPw2, sep));
    Mean1X = rtl::store_double(trimmedNumber(mu1X, sep));
    Mean1Y = rtl::store_double(trimmedNumber(mu1Y, sep));
    Mean2X = rtl::store_double(trimmedNumber(mu2X, sep));
    Mean2Y = rtl::store_double(trimmedNumber(mu2Y, sep));
    // S1_21 and S2_21 mirror the covariance and are never read.
    Sigma1X = rtl::store_double(rtl::checked_sqrt(trimmedNumber(S1_11, sep)));
    Sigma1Y = rtl::store_double(rtl::checked_sqrt(trimmedNumber(S1_22, sep)));
    // The correlation divides by both deviations, which must therefore be stored first. Variances
    // 4 and 9 with covariance 3 give 3 / (2 * 3) = 0.5.
    Rho1 = rtl::store_double(
        rtl::checked_div(trimmedNumber(S1_12, sep), static_cast<long double>(Sigma1X) * Sigma1Y));
    Sigma2X = rtl::store_double(rtl::checked_sqrt(trimmedNumber(S2_11, sep)));
    Sigma2Y = rtl::store_double(rtl::checked_sqrt(trimmedNumber(S2_22, sep)));
    Rho2 = rtl::store_double(
        rtl::checked_div(trimmedNumber(S2_12, sep), static_cast<long double>(Sigma2X) * Sigma2Y));
}

double TForm1::Discriminant1(SamplePoint point, double prior) const {
    return discriminant(classParams1(), point, prior);
}

double TForm1::Discriminant2(SamplePoint point, double prior) const {
    return discriminant(classParams2(), point, prior);
}

// Loads the typed model into the fields that the test below works from.
void TForm1::Button3Click(QObject* /*Sender*/) {
    ReadClassModel();
}

void TForm1::Button4Click(QObject* /*Sender*/) {
    const std::string sep = decimalSeparator();
    SamplePoint point;
    point.X = rtl::store_double(trimmedNumber(tstX, sep));
    point.Y = rtl::store_double(trimmedNumber(tstY, sep));
    // The priors are those ReadClassModel last stored, so a prior typed since then has no effect
    // here until Button3Click runs again.
    const double g1 = Discriminant1(point, Prior1);
    const double g2 = Discriminant2(point, Prior2);
    // A tie goes to class 2.
    reporter().showMessage(g1 > g2 ? QStringLiteral("Belogs to Class 1")
                                   : QStringLiteral("Belogs to Class 2"));
}
