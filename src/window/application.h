#pragma once

#include <QApplication>
#include <QString>

// The application title (taskbar, error and message boxes) and the version --version prints.
extern const QString ApplicationName;
extern const QString ApplicationVersion;

// The application object. Handlers report their own errors (TForm1::runCommand); this is the
// last line of defence so that no exception ever unwinds through Qt's event loop.
class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The application icon, a bell curve on a navy tile: data/gaussbayes.svg, built in as a resource,
// the same picture the desktop shows from the installed icon theme.
QIcon applicationIcon();
