#pragma once

#include <QDoubleSpinBox>

// A spin box for one number of the explored model, whatever its magnitude: it shows six
// significant digits in the default locale's form ("0,1" in German, "1e-05", "2.5e+08", no
// group separators), reads what is typed with that locale's separator and an optional exponent,
// and keeps the value it was given to the last bit, so that tabbing through it changes nothing.
// The arrows step by singleStep(), which its owner sets to suit the value.
class ModelSpinBox : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit ModelSpinBox(QWidget* parent = nullptr);

    QString textFromValue(double value) const override;
    // As wide as "-0.000000" whatever the range: QDoubleSpinBox measures the texts of its
    // minimum and maximum, which follow the model, and a box that changed its size would move the
    // controls (and the window's minimum size) as the model changes.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    double valueFromText(const QString& text) const override;
    QValidator::State validate(QString& input, int& pos) const override;
};
