#pragma once

#include "chart/editor/editor_page.h"

class QLabel;
class QLineEdit;

// The bottom or the left axis: visibility, title, automatic or fixed ends, grid, labels and a
// logarithmic scale. Ends that cannot be applied (not a number, a minimum not below the
// maximum, an end at or below 0 on a logarithmic axis) are marked in their field, with the
// reason as its tool tip, and the axis keeps its last good scale.
class AxisPage : public EditorPage {
    Q_OBJECT
public:
    AxisPage(TChart& chart, const EditorContext& context);
    void load() override;

    // Whether the field shows an end that was not applied.
    static bool isMarkedInvalid(const QLineEdit* field);

private:
    ChartAxis currentAxis() const;
    // Writes a control's new value into one member of the chosen axis's settings.
    template <typename Value> auto toAxis(Value AxisSettings::*member);
    void applyScale();
    void markInvalid(QLineEdit* field, const QString& reason);

    QComboBox* axisChoice_ = nullptr;
    QCheckBox* visible_ = nullptr;
    QLineEdit* title_ = nullptr;
    QCheckBox* autoMinimum_ = nullptr;
    QLineEdit* minimum_ = nullptr;
    QCheckBox* autoMaximum_ = nullptr;
    QLineEdit* maximum_ = nullptr;
    QLabel* pagingNote_ = nullptr;
    QCheckBox* grid_ = nullptr;
    QCheckBox* labels_ = nullptr;
    QCheckBox* logarithmic_ = nullptr;
};
