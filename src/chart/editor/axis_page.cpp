/*
 * Shows one axis of the chart at a time and writes edits straight back to it. load fills the
 * controls from the chart's settings and current range. Simple controls go back through toAxis,
 * one member each, while anything that touches the ends goes through applyScale, which checks both
 * ends together before the chart gets them. The chart's settings are the only store, so a refused
 * end lives in its field alone until the next load replaces it.
 */
#include "chart/editor/axis_page.h"

#include "chart/chart_colors.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

#include <cmath>
#include <optional>

using namespace editor_widgets;

namespace {

// A dynamic property on the field itself holds the mark; a field never marked has no such property
// and reads as false.
const char* const InvalidProperty = "invalidEnd";

// Reads the text by the default locale, so "1,5" is one and a half where the comma is the decimal
// sign. Empty text fails to parse, and the finite check is needed because QLocale also accepts
// words for infinity and not-a-number.
std::optional<double> numberIn(const QLineEdit* field) {
    bool ok = false;
    const double value = QLocale().toDouble(field->text().trimmed(), &ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

} // namespace

// Builds the slot for one member. The axis is looked up when the edit happens, not when the slot
// is connected, so one connection serves both axes. The deduced return type means this definition
// has to stay above the constructor that uses it.
template <typename Value> auto AxisPage::toAxis(Value AxisSettings::*member) {
    return whenEdited([this, member](const Value& value) {
        chart_.updateSettings([which = currentAxis(), member, &value](ChartSettings& s) {
            s.axis(which).*member = value;
        });
    });
}

AxisPage::AxisPage(TChart& chart, const EditorContext& context)
    : EditorPage(chart, context, "axisPage") {
    axisChoice_ = enumCombo<ChartAxis>({{"Bottom", ChartAxis::Bottom}, {"Left", ChartAxis::Left}},
                                       "axisChoice");
    visible_ = checkBox("Visible", "axisVisible");
    title_ = named(new QLineEdit, "axisTitle");
    autoMinimum_ = checkBox("Automatic minimum", "axisAutoMinimum");
    minimum_ = named(new QLineEdit, "axisMinimum");
    autoMaximum_ = checkBox("Automatic maximum", "axisAutoMaximum");
    maximum_ = named(new QLineEdit, "axisMaximum");
    pagingNote_ = named(new QLabel(QStringLiteral("While the chart is paged, the page sets the "
                                                  "ends of the bottom axis.")),
                        "axisPagingNote");
    pagingNote_->setWordWrap(true);
    grid_ = checkBox("Grid", "axisGrid");
    labels_ = checkBox("Labels", "axisLabels");
    logarithmic_ = checkBox("Logarithmic", "axisLogarithmic");
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Axis:"), axisChoice_);
    form->addRow(visible_);
    form->addRow(QStringLiteral("Title:"), title_);
    form->addRow(autoMinimum_);
    form->addRow(QStringLiteral("Minimum:"), minimum_);
    form->addRow(autoMaximum_);
    form->addRow(QStringLiteral("Maximum:"), maximum_);
    form->addRow(pagingNote_);
    form->addRow(grid_);
    form->addRow(labels_);
    form->addRow(logarithmic_);

    // Choosing another axis changes nothing in the chart; it only refills the controls.
    connect(axisChoice_, &QComboBox::currentIndexChanged, this, &AxisPage::load);
    connect(visible_, &QCheckBox::toggled, this, toAxis(&AxisSettings::visible));
    connect(title_, &QLineEdit::textEdited, this, toAxis(&AxisSettings::title));
    connect(grid_, &QCheckBox::toggled, this, toAxis(&AxisSettings::grid));
    connect(labels_, &QCheckBox::toggled, this, toAxis(&AxisSettings::labels));
    // This has to be connected before the applyScale slot below: Qt runs slots in the order they
    // were connected, and applyScale reads the logarithmic flag from the chart's settings, not
    // from the box.
    connect(logarithmic_, &QCheckBox::toggled, this, toAxis(&AxisSettings::logarithmic));
    // Ends that were fine on a linear axis may not be on a logarithmic one.
    connect(logarithmic_, &QCheckBox::toggled, this, whenEdited([this](bool) { applyScale(); }));
    for (QCheckBox* box : {autoMinimum_, autoMaximum_}) {
        connect(box, &QCheckBox::toggled, this, whenEdited([this](bool) { applyScale(); }));
    }
    for (QLineEdit* field : {minimum_, maximum_}) {
        connect(field, &QLineEdit::textEdited, this,
                whenEdited([this](const QString&) { applyScale(); }));
    }
}

ChartAxis AxisPage::currentAxis() const {
    return currentEnum<ChartAxis>(axisChoice_);
}

bool AxisPage::isMarkedInvalid(const QLineEdit* field) {
    return field->property(InvalidProperty).toBool();
}

// An empty reason clears the mark, so the same call serves both outcomes of a check.
void AxisPage::markInvalid(QLineEdit* field, const QString& reason) {
    const bool invalid = !reason.isEmpty();
    field->setProperty(InvalidProperty, invalid);
    field->setToolTip(reason);
    if (!invalid) {
        // No colour of its own: the field takes the dialog's palette, light or dark.
        field->setPalette(QPalette());
        return;
    }
    // Taken from the parent because the field's own palette may already carry the mark, and its
    // base colour would then no longer tell a light desktop from a dark one.
    QPalette palette = field->parentWidget()->palette();
    const QColor base = palette.color(QPalette::Base);
    // Pink on a light desktop; on a dark one a dark red that keeps the light text readable.
    palette.setColor(QPalette::Base, chart_colors::isDark(base)
                                         ? chart_colors::mix(QColor(255, 0, 0), base, 0.3)
                                         : QColor(255, 205, 205));
    field->setPalette(palette);
}

// Checks both ends and applies them as one scale or not at all, so a bad minimum also holds back a
// good maximum. With both fixed, a minimum of 10 and a maximum of 5 mark both fields, and the
// chart keeps the scale it had.
void AxisPage::applyScale() {
    const ChartAxis which = currentAxis();
    // Starting from the chart's scale keeps the stored number for an end whose field does not
    // parse, which is allowed while that end is automatic.
    AxisScale scale = chart_.settings().axis(which).scale;
    scale.automaticMinimum = autoMinimum_->isChecked();
    scale.automaticMaximum = autoMaximum_->isChecked();
    const bool paged = which == ChartAxis::Bottom && chart_.settings().pointsPerPage > 0;
    minimum_->setEnabled(!scale.automaticMinimum && !paged);
    maximum_->setEnabled(!scale.automaticMaximum && !paged);

    const std::optional<double> minimum = numberIn(minimum_);
    const std::optional<double> maximum = numberIn(maximum_);
    const bool logarithmic = chart_.settings().axis(which).logarithmic;
    // What is wrong with one fixed end on its own.
    const auto problemOf = [logarithmic](bool automatic, const std::optional<double>& value) {
        if (automatic) {
            return QString();
        }
        if (!value) {
            return QStringLiteral("Not a number.");
        }
        if (logarithmic && *value <= 0) {
            return QStringLiteral("The ends of a logarithmic axis must be above 0.");
        }
        return QString();
    };
    QString minimumProblem = problemOf(scale.automaticMinimum, minimum);
    QString maximumProblem = problemOf(scale.automaticMaximum, maximum);
    // The number is stored for an automatic end too, so clearing the box fixes the end at the
    // value its field shows.
    if (minimum) {
        scale.minimum = *minimum;
    }
    if (maximum) {
        scale.maximum = *maximum;
    }
    if (minimumProblem.isEmpty() && maximumProblem.isEmpty()) {
        // Together: both ends fixed in the wrong order.
        const QString problem =
            chart_settings::axisScaleProblem(chart_.settings().axis(which), scale);
        if (!problem.isEmpty()) {
            // Each end has passed its own check by now, so what is left is a wrong order or ends
            // too close together. Both need two fixed ends, and correcting either field can cure
            // them.
            minimumProblem = scale.automaticMinimum ? QString() : problem;
            maximumProblem = scale.automaticMaximum ? QString() : problem;
        }
    }
    markInvalid(minimum_, minimumProblem);
    markInvalid(maximum_, maximumProblem);
    if (minimumProblem.isEmpty() && maximumProblem.isEmpty()) {
        chart_.updateSettings([which, &scale](ChartSettings& s) { s.axis(which).scale = scale; });
    }
}

void AxisPage::load() {
    // Held while the controls are filled, because setChecked emits toggled just as a click does.
    const LoadingFlag::Guard guard(loading_);
    const ChartAxis which = currentAxis();
    const AxisSettings& s = chart_.settings().axis(which);
    const QCPRange range = chart_.axis(which)->range();
    visible_->setChecked(s.visible);
    title_->setText(s.title);
    autoMinimum_->setChecked(s.scale.automaticMinimum);
    autoMaximum_->setChecked(s.scale.automaticMaximum);
    // An automatic end shows where the axis stands now, as the starting point for a fixed one.
    const QLocale locale;
    // Written in the default locale, the one numberIn reads with, to ten significant digits: a
    // third shows as 0.3333333333 with a decimal point.
    minimum_->setText(
        locale.toString(s.scale.automaticMinimum ? range.lower : s.scale.minimum, 'g', 10));
    maximum_->setText(
        locale.toString(s.scale.automaticMaximum ? range.upper : s.scale.maximum, 'g', 10));
    // The fields now hold the chart's own values, so a mark left by an earlier refused entry no
    // longer applies.
    markInvalid(minimum_, {});
    markInvalid(maximum_, {});
    // Paging concerns the bottom axis alone; the left axis keeps its fixed ends editable on a
    // paged chart.
    const bool paged = which == ChartAxis::Bottom && chart_.settings().pointsPerPage > 0;
    minimum_->setEnabled(!s.scale.automaticMinimum && !paged);
    maximum_->setEnabled(!s.scale.automaticMaximum && !paged);
    pagingNote_->setVisible(paged);
    grid_->setChecked(s.grid);
    labels_->setChecked(s.labels);
    logarithmic_->setChecked(s.logarithmic);
}
