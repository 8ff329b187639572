#pragma once

#include "chart/chart_export.h"
#include "chart/chart_saving.h"
#include "chart/editor/editor_page.h"

// Getting the chart out: print preview, the clipboard, a picture file and the points as CSV.
// One "Save Picture..." dialog offers every format; the name typed decides the format, and a
// name without an extension gets the chosen filter's. PNG and JPEG can be drawn larger than on
// screen; JPEG has a quality; PNG and SVG can leave the background out. The files are saved as
// the chart's context menu saves them (ChartSaving).
class ExportPage : public EditorPage {
    Q_OBJECT
public:
    ExportPage(TChart& chart, const EditorContext& context);
    void load() override;

    // The picture options the controls describe.
    chart_export::PictureOptions pictureOptions() const;

private:
    QComboBox* scale_ = nullptr;
    QSpinBox* width_ = nullptr;
    QSpinBox* height_ = nullptr;
    QSpinBox* jpegQuality_ = nullptr;
    QCheckBox* transparent_ = nullptr;
    ChartSaving saving_;
};
