#pragma once

#include <QApplication>

// The application object. Handlers report their own errors (TForm1::runCommand); this is the
// last line of defence so that no exception ever unwinds through Qt's event loop.
class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The 32 x 32 application icon: a bell curve over a blue ground, drawn rather than stored.
QIcon applicationIcon();
