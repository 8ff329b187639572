#pragma once

#include "chart/editor/editor_page.h"

class ColorButton;

// The chart's margins and its background gradient.
class GeneralPage : public EditorPage {
    Q_OBJECT
public:
    GeneralPage(TChart& chart, const EditorContext& context);
    void load() override;

private:
    QSpinBox* margins_[4] = {};
    QCheckBox* gradient_ = nullptr;
    ColorButton* gradientColor_ = nullptr;
};
