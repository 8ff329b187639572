// The application icon: the window shows the same SVG that is installed into the icon theme.
#include "window/application.h"
#include "window/form1.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <gtest/gtest.h>

namespace {

QImage rendered(const QString& svg, int size) {
    QSvgRenderer renderer(svg);
    EXPECT_TRUE(renderer.isValid()) << svg.toStdString();
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

TEST(ApplicationIcon, IsTheInstalledSvg) {
    QFile resource(QStringLiteral(":/icons/gaussbayes.svg"));
    QFile source(QStringLiteral(GAUSSBAYES_ICON_SVG));
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    EXPECT_EQ(resource.readAll(), source.readAll());
}

TEST(ApplicationIcon, DrawsTheBellCurveOnANavyTile) {
    const QIcon icon = applicationIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        EXPECT_EQ(icon.pixmap(size, size).size(), QSize(size, size)) << size;
    }
    // In the 32-unit drawing, where a unit is at least two pixels: the rounded corner is
    // transparent, the tile navy, the mean a red line, and the curve yellow at its peak (16, 6).
    for (const int size : {64, 256}) {
        const QImage image =
            icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
        const auto at = [&](double x, double y) {
            return QColor::fromRgba(
                image.pixel(static_cast<int>(x * size / 32), static_cast<int>(y * size / 32)));
        };
        EXPECT_EQ(at(0, 0).alpha(), 0) << size;
        EXPECT_EQ(at(4, 4), QColor(0, 0, 128)) << size;
        EXPECT_EQ(at(16.2, 20), QColor(255, 0, 0)) << size;
        EXPECT_EQ(at(16.2, 5.8), QColor(255, 255, 0)) << size;
    }
    EXPECT_EQ(
        icon.pixmap(64, 64).toImage().convertToFormat(QImage::Format_ARGB32),
        rendered(QStringLiteral(GAUSSBAYES_ICON_SVG), 64).convertToFormat(QImage::Format_ARGB32));
}

TEST(ApplicationIcon, IsTheWindowsIcon) {
    TForm1 form;
    const QImage shown = form.windowIcon().pixmap(48, 48).toImage();
    EXPECT_EQ(shown, applicationIcon().pixmap(48, 48).toImage());
    EXPECT_EQ(QApplication::windowIcon().pixmap(48, 48).toImage(), shown);
}

} // namespace
