// main() of every GUI test: a real application object on Qt's offscreen platform with the locale
// pinned, and a watchdog that fails the running test instead of hanging when a modal dialog opens
// unexpectedly.
#include "support/test_locale.h"
#include "window/application.h"

#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    TApplication application(argc, argv);
    // The tests expect '.' as decimal separator unless they switch locale themselves; a developer's
    // desktop may have LANG=de_DE.UTF-8.
    pinTestLocale();
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "unexpected modal dialog: " << modal->metaObject()->className() << " '"
                          << modal->windowTitle().toStdString() << "'";
            modal->close();
        }
    });
    watchdog.start(500);
    return RUN_ALL_TESTS();
}
