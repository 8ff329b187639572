#pragma once

#include "chart/editor/editor_page.h"

// The 3D view and its depth.
class View3DPage : public EditorPage {
    Q_OBJECT
public:
    View3DPage(TChart& chart, const EditorContext& context);
    void load() override;

private:
    QCheckBox* view3D_ = nullptr;
    QSpinBox* depth_ = nullptr;
};
