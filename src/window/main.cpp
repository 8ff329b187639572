#include "window/application.h"
#include "window/command_line.h"
#include "window/form1.h"

#include <cstdio>

namespace {

QStringList argumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    return arguments;
}

int finish(const CommandLine& line) {
    std::fputs(line.out.toLocal8Bit().constData(), stdout);
    std::fputs(line.error.toLocal8Bit().constData(), stderr);
    return line.exitStatus;
}

} // namespace

int main(int argc, char** argv) {
    // Help, the version and a bad seed are answered before the application object exists, so
    // that they work on a terminal without a display.
    const CommandLine early = readCommandLine(argumentsOf(argc, argv), false);
    if (!early.run) {
        return finish(early);
    }
    TApplication application(argc, argv);
    // Qt has taken its own options out of the list: whatever is left must be ours.
    const CommandLine line = readCommandLine(QCoreApplication::arguments(), true);
    if (!line.run) {
        return finish(line);
    }
    TForm1 Form1(nullptr, nullptr, line.seed);
    Form1.move(227, 128);
    Form1.show();
    return TApplication::exec();
}
