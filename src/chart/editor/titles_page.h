/*
 * Declares an editor page whose controls serve two chart texts in turn, the title and the footer.
 */
#pragma once

#include "chart/editor/editor_page.h"

class ColorButton;
class QFontComboBox;
class QPlainTextEdit;

// The chart's title and footer: lines, font, colour, alignment and visibility.
class TitlesPage : public EditorPage {
    Q_OBJECT
public:
    TitlesPage(TChart& chart, const EditorContext& context);
    void load() override;

private:
    // Const for the page, yet callers change the chart's text through the returned reference.
    TChartText& currentText() const;
    void applyFont();

    QComboBox* choice_ = nullptr;
    QPlainTextEdit* lines_ = nullptr;
    QFontComboBox* font_ = nullptr;
    QSpinBox* size_ = nullptr;
    QCheckBox* bold_ = nullptr;
    QCheckBox* italic_ = nullptr;
    ColorButton* color_ = nullptr;
    QComboBox* alignment_ = nullptr;
    QCheckBox* visible_ = nullptr;
};
