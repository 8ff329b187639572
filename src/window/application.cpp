#include "window/application.h"

#include "window/reporter.h"

#include <QIcon>

#include <exception>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

const QString ApplicationName = QStringLiteral("GaussBayes");
const QString ApplicationVersion = QStringLiteral(GAUSSBAYES_VERSION);

namespace {

// A page-2 Generate with 10,000 samples per class allocates and frees several buffers of one
// to a few megabytes (sample and boundary points, their sorted copies, the listings). With the
// C library's defaults each is a fresh mapping whose pages fault in one by one when written,
// and on a virtual machine those faults cost more than the command's arithmetic. Kept in the
// heap instead, the next command reuses the pages. What is kept is bounded by the trim limit.
void keepLargeBuffersInHeap() {
#if defined(__GLIBC__)
    constexpr int mmapThreshold = 32 * 1024 * 1024; // the largest the library accepts
    constexpr int trimThreshold = 64 * 1024 * 1024;
    ::mallopt(M_MMAP_THRESHOLD, mmapThreshold);
    ::mallopt(M_TRIM_THRESHOLD, trimThreshold);
#endif
}

} // namespace

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv) {
    keepLargeBuffersInHeap();
    setApplicationName(ApplicationName);
    setApplicationDisplayName(ApplicationName);
    setApplicationVersion(ApplicationVersion);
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
    return QIcon(QStringLiteral(":/icons/gaussbayes.svg"));
}
