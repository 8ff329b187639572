/*
 * Leads from the chart to the preview, the clipboard, a picture file or a data file, one button
 * for each. Its handlers write nothing into the chart's settings: the size, quality and background
 * controls hold their own state until pictureOptions gathers it at the moment a picture is saved.
 * load refreshes just the pixel fields and whether they can be edited.
 */
#include "chart/editor/export_page.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace editor_widgets;

namespace {

// The scale choices; 0 stands for a size typed in pixels.
constexpr int CustomSize = 0;

} // namespace

ExportPage::ExportPage(TChart& chart, const EditorContext& context)
    : EditorPage(chart, context, "exportPage")
    , saving_(context) {
    QPushButton* preview = button("Print Preview...", "printPreview");
    QPushButton* clipboard = button("Copy to Clipboard", "copyToClipboard");
    QPushButton* picture = button("Save Picture...", "savePicture");
    QPushButton* csv = button("Save Data (CSV)...", "saveData");

    scale_ = named(new QComboBox, "pictureScale");
    // The factor travels as item data, so pictureOptions reads 4 for the third item whatever its
    // text says.
    for (int factor : {1, 2, 4}) {
        scale_->addItem(QStringLiteral("%1\u00d7 the chart's size").arg(factor), factor);
    }
    scale_->addItem(QStringLiteral("Width \u00d7 height in pixels"), CustomSize);
    width_ = spinBox(16, 20000, "pictureWidth");
    height_ = spinBox(16, 20000, "pictureHeight");
    width_->setSuffix(QStringLiteral(" px"));
    height_->setSuffix(QStringLiteral(" px"));
    auto* size = new QHBoxLayout;
    size->addWidget(width_);
    size->addWidget(new QLabel(QStringLiteral("\u00d7")));
    size->addWidget(height_);
    jpegQuality_ = spinBox(1, 100, "jpegQuality");
    jpegQuality_->setValue(chart_export::PictureOptions{}.jpegQuality);
    transparent_ = checkBox("Transparent background (PNG, SVG)", "transparentBackground");

    auto* pictureBox = new QGroupBox(QStringLiteral("Picture"));
    auto* form = new QFormLayout(pictureBox);
    form->addRow(QStringLiteral("Size (PNG, JPEG):"), scale_);
    form->addRow(QStringLiteral("Pixels:"), size);
    form->addRow(QStringLiteral("JPEG quality:"), jpegQuality_);
    form->addRow(transparent_);
    form->addRow(picture);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(preview);
    layout->addWidget(clipboard);
    layout->addWidget(pictureBox);
    layout->addWidget(csv);
    layout->addStretch();

    // Connected after the items are added, so the first item becoming current does not run this;
    // load sets the enabled state to start with.
    connect(scale_, &QComboBox::currentIndexChanged, this, [this] {
        const bool custom = scale_->currentData().toInt() == CustomSize;
        width_->setEnabled(custom);
        height_->setEnabled(custom);
    });
    connect(preview, &QPushButton::clicked, this, [this] {
        if (context_.showPreview) {
            context_.showPreview(chart_, this);
        }
    });
    connect(clipboard, &QPushButton::clicked, this,
            [this] { chart_export::copyToClipboard(chart_); });
    connect(picture, &QPushButton::clicked, this,
            [this] { saving_.savePicture(chart_, this, pictureOptions()); });
    connect(csv, &QPushButton::clicked, this, [this] { saving_.saveData(chart_, this); });
}

void ExportPage::load() {
    const LoadingFlag::Guard guard(loading_);
    // The custom size starts from the chart's own.
    const QSize size = chart_export::pictureSize(chart_);
    // Pixels typed by the user survive a reload, while with a scale chosen the fields follow the
    // chart: 800 by 600 shows as 800 and 600, and a side under 16 shows as 16, the boxes' minimum.
    if (scale_->currentData().toInt() != CustomSize) {
        width_->setValue(size.width());
        height_->setValue(size.height());
    }
    const bool custom = scale_->currentData().toInt() == CustomSize;
    width_->setEnabled(custom);
    height_->setEnabled(custom);
}

chart_export::PictureOptions ExportPage::pictureOptions() const {
    chart_export::PictureOptions options;
    const int factor = scale_->currentData().toInt();
    // One of size and scale is set and the other keeps its default: item data 2 gives scale 2,
    // item data 0 gives the typed width and height.
    if (factor == CustomSize) {
        options.size = QSize(width_->value(), height_->value());
    } else {
        options.scale = factor;
    }
    options.jpegQuality = jpegQuality_->value();
    options.transparent = transparent_->isChecked();
    return options;
}
