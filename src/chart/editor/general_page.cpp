/*
 * Ties four margin boxes, a check box and a colour button to the chart's settings. The margins
 * share one handler that rebuilds the whole QMargins, while the gradient controls each write one
 * member through toSettings. load goes the other way, under the loading flag that silences those
 * handlers.
 */
#include "chart/editor/general_page.h"

#include "chart/editor/color_button.h"

#include <QFormLayout>

using namespace editor_widgets;

GeneralPage::GeneralPage(TChart& chart, const EditorContext& context)
    : EditorPage(chart, context, "generalPage") {
    auto* form = new QFormLayout(this);
    // Left, top, right, bottom: the handler below and load index margins_ in this same order.
    const char* names[] = {"marginLeft", "marginTop", "marginRight", "marginBottom"};
    const char* labels[] = {"Left margin:", "Top margin:", "Right margin:", "Bottom margin:"};
    for (std::size_t i = 0; i < std::size(margins_); ++i) {
        margins_[i] = spinBox(0, 200, names[i]);
        margins_[i]->setSuffix(QStringLiteral(" px"));
        form->addRow(QString::fromLatin1(labels[i]), margins_[i]);
        // The settings hold the margins as one value, so a change in one box reads all four: with
        // 10 in each, raising the top to 25 writes 10, 25, 10, 10.
        connect(margins_[i], &QSpinBox::valueChanged, this, whenEdited([this](int) {
                    const QMargins margins(margins_[0]->value(), margins_[1]->value(),
                                           margins_[2]->value(), margins_[3]->value());
                    chart_.updateSettings([&margins](ChartSettings& s) { s.margins = margins; });
                }));
    }
    gradient_ = checkBox("Gradient background", "panelGradient");
    gradientColor_ = new ColorButton(QStringLiteral("Gradient end color..."),
                                     QStringLiteral("gradientColor"), context_);
    form->addRow(gradient_);
    form->addRow(QStringLiteral("Gradient end:"), gradientColor_);
    connect(gradient_, &QCheckBox::toggled, this, toSettings(&ChartSettings::panelGradient));
    connect(gradientColor_, &ColorButton::picked, this,
            toSettings(&ChartSettings::panelGradientColor));
}

void GeneralPage::load() {
    // Without the guard, the first box to change would write a mix of new and old margins into the
    // chart.
    const LoadingFlag::Guard guard(loading_);
    const QMargins m = chart_.settings().margins;
    const int values[] = {m.left(), m.top(), m.right(), m.bottom()};
    for (std::size_t i = 0; i < std::size(margins_); ++i) {
        margins_[i]->setValue(values[i]);
    }
    gradient_->setChecked(chart_.settings().panelGradient);
    gradientColor_->setColor(chart_.settings().panelGradientColor);
}
