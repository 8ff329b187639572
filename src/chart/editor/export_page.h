#pragma once

#include "chart/chart_export.h"
#include "chart/editor/editor_page.h"

// Getting the chart out: print preview, the clipboard, a picture file and the points as CSV.
// One "Save Picture..." dialog offers every format; the name typed decides the format, and a
// name without an extension gets the chosen filter's. PNG and JPEG can be drawn larger than on
// screen; JPEG has a quality; PNG and SVG can leave the background out.
class ExportPage : public EditorPage {
    Q_OBJECT
public:
    ExportPage(TChart& chart, const EditorContext& context);
    void load() override;

    // The picture options the controls describe.
    chart_export::PictureOptions pictureOptions() const;

private:
    void savePicture();
    void saveData();
    void report(const QString& error);
    // False when the user declines to replace an existing file the dialog did not ask about.
    bool mayReplace(const QString& typed, const QString& path);

    QComboBox* scale_ = nullptr;
    QSpinBox* width_ = nullptr;
    QSpinBox* height_ = nullptr;
    QSpinBox* jpegQuality_ = nullptr;
    QCheckBox* transparent_ = nullptr;
    QString pictureFilter_;
    QString dataFilter_;
};
