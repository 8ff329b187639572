/*
 * Binds a check box and two combo boxes to three legend settings. Each control gets a write-back
 * handler from toSettings, and load fills the controls from the settings while the loading flag
 * keeps those handlers quiet.
 */
#include "chart/editor/legend_page.h"

#include <QFormLayout>

using namespace editor_widgets;

LegendPage::LegendPage(TChart& chart, const EditorContext& context)
    : EditorPage(chart, context, "legendPage") {
    visible_ = checkBox("Visible", "legendVisible");
    position_ = enumCombo<LegendPosition>({{"Top", LegendPosition::Top},
                                           {"Bottom", LegendPosition::Bottom},
                                           {"Left", LegendPosition::Left},
                                           {"Right", LegendPosition::Right}},
                                          "legendPosition");
    style_ = enumCombo<LegendStyle>({{"Automatic", LegendStyle::Automatic},
                                     {"Series", LegendStyle::Series},
                                     {"Last values", LegendStyle::LastValues}},
                                    "legendStyle");
    auto* form = new QFormLayout(this);
    form->addRow(visible_);
    form->addRow(QStringLiteral("Position:"), position_);
    form->addRow(QStringLiteral("Style:"), style_);
    connect(visible_, &QCheckBox::toggled, this, toSettings(&ChartSettings::legendVisible));
    // The signal brings a row, not a value, so the combo box goes along and its item data is read:
    // choosing the third row writes LegendPosition::Left, and the items may be reordered freely.
    connect(position_, &QComboBox::currentIndexChanged, this,
            toSettings(&ChartSettings::legendPosition, position_));
    connect(style_, &QComboBox::currentIndexChanged, this,
            toSettings(&ChartSettings::legendStyle, style_));
}

void LegendPage::load() {
    const LoadingFlag::Guard guard(loading_);
    visible_->setChecked(chart_.settings().legendVisible);
    // A value that no item carries would show as the first item, Top.
    selectEnum(position_, chart_.settings().legendPosition);
    selectEnum(style_, chart_.settings().legendStyle);
}
