#pragma once

#include <QLocale>

// Pins the locale every GUI test starts from, whatever LANG or LC_ALL the developer's desktop has:
// Qt's default locale becomes English (United States), '.' before the decimals and ',' between
// thousands, and the C library's numeric locale "C". Call it once after the
// application object exists (QCoreApplication sets the C library's locale from the environment).
void pinTestLocale();

// Makes `locale` the default QLocale for one scope, for a test that reads or writes numbers with
// another decimal separator, and restores the previous default when the scope ends, also when a
// failed ASSERT returns early.
class DefaultLocaleGuard {
public:
    explicit DefaultLocaleGuard(const QLocale& locale);
    ~DefaultLocaleGuard();
    DefaultLocaleGuard(const DefaultLocaleGuard&) = delete;
    DefaultLocaleGuard& operator=(const DefaultLocaleGuard&) = delete;

private:
    QLocale previous_;
};

// A locale that writes one and a half as "1,5" (German, Germany).
QLocale commaLocale();
