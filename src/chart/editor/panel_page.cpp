/*
 * Connects the panel's colour, border and border width to the chart's settings. Edits go out
 * through toSettings handlers, and load brings the stored values back in.
 */
#include "chart/editor/panel_page.h"

#include "chart/editor/color_button.h"

#include <QFormLayout>

using namespace editor_widgets;

PanelPage::PanelPage(TChart& chart, const EditorContext& context)
    : EditorPage(chart, context, "panelPage") {
    color_ = new ColorButton(QStringLiteral("Color..."), QStringLiteral("panelColor"), context_);
    border_ = enumCombo<PanelBorder>({{"None", PanelBorder::None},
                                      {"Raised", PanelBorder::Raised},
                                      {"Lowered", PanelBorder::Lowered}},
                                     "panelBorder");
    borderWidth_ = spinBox(1, 20, "panelBorderWidth");
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Color:"), color_);
    form->addRow(QStringLiteral("Border:"), border_);
    form->addRow(QStringLiteral("Border width:"), borderWidth_);
    connect(color_, &ColorButton::picked, this, toSettings(&ChartSettings::panelColor));
    // The border's signal carries a row, so the value comes from the item data; the width's signal
    // below carries the value itself.
    connect(border_, &QComboBox::currentIndexChanged, this,
            toSettings(&ChartSettings::panelBorder, border_));
    connect(borderWidth_, &QSpinBox::valueChanged, this,
            toSettings(&ChartSettings::panelBorderWidth));
}

void PanelPage::load() {
    // Filling the combo box and the spin box emits their change signals, which the guard keeps
    // from being written back; setColor emits nothing.
    const LoadingFlag::Guard guard(loading_);
    color_->setColor(chart_.settings().panelColor);
    selectEnum(border_, chart_.settings().panelBorder);
    borderWidth_->setValue(chart_.settings().panelBorderWidth);
}
