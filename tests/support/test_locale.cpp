#include "support/test_locale.h"

#include <clocale>

void pinTestLocale() {
    // English (United States) rather than QLocale::c(), which omits the thousands separator.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The reference computations in the tests use strtod and snprintf, which follow LC_NUMERIC.
    std::setlocale(LC_NUMERIC, "C");
}

DefaultLocaleGuard::DefaultLocaleGuard(const QLocale& locale)
    : previous_(QLocale()) {
    QLocale::setDefault(locale);
}

DefaultLocaleGuard::~DefaultLocaleGuard() {
    QLocale::setDefault(previous_);
}

QLocale commaLocale() {
    return QLocale(QLocale::German, QLocale::Germany);
}
