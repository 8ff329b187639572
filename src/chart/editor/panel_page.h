#pragma once

#include "chart/editor/editor_page.h"

class ColorButton;

// The panel behind the whole chart: its colour and its bevelled border.
class PanelPage : public EditorPage {
    Q_OBJECT
public:
    PanelPage(TChart& chart, const EditorContext& context);
    void load() override;

private:
    ColorButton* color_ = nullptr;
    QComboBox* border_ = nullptr;
    QSpinBox* borderWidth_ = nullptr;
};
