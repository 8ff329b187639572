#include "theory_page/model_spin_box.h"

#include <QLineEdit>
#include <QLocale>
#include <QStyle>
#include <QStyleOptionSpinBox>

#include <cfloat>
#include <cmath>

namespace {

QLocale numberLocale() {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

} // namespace

ModelSpinBox::ModelSpinBox(QWidget* parent)
    : QDoubleSpinBox(parent) {
    // QDoubleSpinBox rounds every value to its decimals; with all a double can have it keeps
    // the value as given.
    setDecimals(DBL_MAX_10_EXP + DBL_DIG);
    // Typing changes the model on Return or when the box is left, not at every keystroke.
    setKeyboardTracking(false);
    setAccelerated(true);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

QSize ModelSpinBox::sizeHint() const {
    ensurePolished();
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    // Two pixels for the cursor, as QAbstractSpinBox leaves them.
    const QSize text(fontMetrics().horizontalAdvance(QStringLiteral("-0.000000")) + 2,
                     lineEdit()->sizeHint().height());
    return style()->sizeFromContents(QStyle::CT_SpinBox, &option, text, this);
}

QSize ModelSpinBox::minimumSizeHint() const {
    return sizeHint();
}

QString ModelSpinBox::textFromValue(double value) const {
    return numberLocale().toString(value, 'g', 6);
}

double ModelSpinBox::valueFromText(const QString& text) const {
    return numberLocale().toDouble(text.trimmed());
}

QValidator::State ModelSpinBox::validate(QString& input, int& /*pos*/) const {
    const QString text = input.trimmed();
    if (text.isEmpty()) {
        return QValidator::Intermediate;
    }
    bool ok = false;
    const double value = numberLocale().toDouble(text, &ok);
    if (ok && std::isfinite(value)) {
        return value >= minimum() && value <= maximum() ? QValidator::Acceptable
                                                        : QValidator::Intermediate;
    }
    // A number on its way: a sign, a separator or an exponent still to be finished.
    const QLocale locale = numberLocale();
    const QString partial = text + QStringLiteral("0");
    locale.toDouble(partial, &ok);
    if (ok) {
        return QValidator::Intermediate;
    }
    const QString separator = locale.decimalPoint();
    const QString minus = QStringLiteral("-");
    for (const QString& start :
         QStringList{minus, QStringLiteral("+"), separator, minus + separator}) {
        if (text == start) {
            return QValidator::Intermediate;
        }
    }
    return QValidator::Invalid;
}
