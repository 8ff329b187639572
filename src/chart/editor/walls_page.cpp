/*
 * Ties two check boxes and a colour button to the chart's back wall settings. Each control's
 * signal writes one member of ChartSettings through toSettings, and load() goes the other way,
 * copying the same three members into the controls.
 */
#include "chart/editor/walls_page.h"

#include "chart/editor/color_button.h"

#include <QFormLayout>

using namespace editor_widgets;

WallsPage::WallsPage(TChart& chart, const EditorContext& context)
    : EditorPage(chart, context, "wallsPage") {
    visible_ = checkBox("Back wall visible", "backWallVisible");
    color_ = new ColorButton(QStringLiteral("Color..."), QStringLiteral("backWallColor"), context_);
    filled_ = checkBox("Filled", "backWallFilled");
    auto* form = new QFormLayout(this);
    form->addRow(visible_);
    form->addRow(QStringLiteral("Color:"), color_);
    form->addRow(filled_);
    connect(visible_, &QCheckBox::toggled, this, toSettings(&ChartSettings::backWallVisible));
    connect(filled_, &QCheckBox::toggled, this, toSettings(&ChartSettings::backWallFilled));
    connect(color_, &ColorButton::picked, this, toSettings(&ChartSettings::backWallColor));
}

void WallsPage::load() {
    // Marks the page as loading until the function returns, as setting a check box emits toggled
    // just as a user's click does.
    const LoadingFlag::Guard guard(loading_);
    visible_->setChecked(chart_.settings().backWallVisible);
    color_->setColor(chart_.settings().backWallColor);
    filled_->setChecked(chart_.settings().backWallFilled);
}
