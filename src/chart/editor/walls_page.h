/*
 * Declares the editor page for the back wall's visibility, colour and fill, refreshed from the
 * chart's settings by load().
 */
#pragma once

#include "chart/editor/editor_page.h"

class ColorButton;

// The back wall behind the plot.
class WallsPage : public EditorPage {
    Q_OBJECT
public:
    WallsPage(TChart& chart, const EditorContext& context);
    void load() override;

private:
    QCheckBox* visible_ = nullptr;
    ColorButton* color_ = nullptr;
    QCheckBox* filled_ = nullptr;
};
