#pragma once

#include "chart/editor/editor_page.h"

// Whether the legend shows, where it stands and what its entries say.
class LegendPage : public EditorPage {
    Q_OBJECT
public:
    LegendPage(TChart& chart, const EditorContext& context);
    void load() override;

private:
    QCheckBox* visible_ = nullptr;
    QComboBox* position_ = nullptr;
    QComboBox* style_ = nullptr;
};
