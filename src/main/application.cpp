#include "main/application.h"

#include "main/reporter.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <exception>

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("GaussBayes"));
    setApplicationDisplayName(QStringLiteral("GaussBayes"));
    setWindowIcon(applicationIcon());
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        MessageBoxReporter(activeWindow()).showError(QString::fromUtf8(error.what()));
    } catch (...) {
        MessageBoxReporter(activeWindow()).showError(QStringLiteral("Unexpected error"));
    }
    return false;
}

QIcon applicationIcon() {
    QPixmap pixmap(32, 32);
    pixmap.fill(QColor(0, 0, 128));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath bell;
    for (int x = 0; x <= 32; ++x) {
        const double t = (x - 16) / 5.0;
        const double y = 29.0 - 24.0 * std::exp(-t * t / 2.0);
        if (x == 0) {
            bell.moveTo(x, y);
        } else {
            bell.lineTo(x, y);
        }
    }
    painter.setPen(QPen(QColor(255, 255, 0), 2));
    painter.drawPath(bell);
    painter.setPen(QPen(QColor(255, 0, 0), 1));
    painter.drawLine(16, 4, 16, 31);
    return QIcon(pixmap);
}
