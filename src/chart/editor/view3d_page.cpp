/*
 * Ties a check box and a percentage box to the chart settings view3D and depthPercent: edits go
 * out through toSettings, and load() brings the stored values back into the controls.
 */
#include "chart/editor/view3d_page.h"

#include <QFormLayout>

using namespace editor_widgets;

View3DPage::View3DPage(TChart& chart, const EditorContext& context)
    : EditorPage(chart, context, "view3DPage") {
    view3D_ = checkBox("3D", "view3D");
    depth_ = spinBox(0, 100, "depth");
    depth_->setSuffix(QStringLiteral(" %"));
    auto* form = new QFormLayout(this);
    form->addRow(view3D_);
    form->addRow(QStringLiteral("Depth:"), depth_);
    connect(view3D_, &QCheckBox::toggled, this, toSettings(&ChartSettings::view3D));
    connect(depth_, &QSpinBox::valueChanged, this, toSettings(&ChartSettings::depthPercent));
}

void View3DPage::load() {
    // Held to the end of load(), since both setters below can fire the signals connected above.
    const LoadingFlag::Guard guard(loading_);
    view3D_->setChecked(chart_.settings().view3D);
    depth_->setValue(chart_.settings().depthPercent);
}
