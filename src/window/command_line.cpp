#include "window/command_line.h"

#include "widgets/typed_numbers.h"
#include "window/application.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace {

const QString ProgramName = QStringLiteral("gaussbayes");

CommandLine stop(int status, const QString& out, const QString& error) {
    CommandLine line;
    line.run = false;
    line.exitStatus = status;
    line.out = out;
    line.error = error;
    return line;
}

CommandLine mistake(const QString& what) {
    return stop(
        CommandLine::UsageError, {},
        QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n").arg(ProgramName, what));
}

} // namespace

CommandLine readCommandLine(const QStringList& arguments, bool strict) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Experiment with Gaussian random variables and the two-class Bayes "
                       "decision rule.\nQt's standard options, such as -platform offscreen or "
                       "-style Fusion, apply too."));
    // Not addHelpOption(): its --help-all lists Qt's options only through a running application,
    // and help is answered before there is one.
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays this help."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption seed(
        QStringList{QStringLiteral("seed")},
        QStringLiteral("Start the uniform random source at N (0 to 4294967295) instead of the "
                       "clock: the same seed and the same actions give the same samples on every "
                       "machine."),
        QStringLiteral("N"));
    parser.addOption(seed);
    // Qt's own options are words after one dash (-platform, -stylesheet); read as letters they
    // would contain -h or -v.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const bool parsed = parser.parse(arguments);

    if (parser.isSet(help)) {
        // The parser names the program after the application object's arguments, or not at all
        // before there is one: the usage line names it after ours.
        QString text = parser.helpText();
        const qsizetype end = text.indexOf(QStringLiteral(" [options]"));
        if (text.startsWith(QStringLiteral("Usage: ")) && end > 0) {
            const QString name =
                arguments.isEmpty() ? ProgramName : QFileInfo(arguments.constFirst()).fileName();
            text.replace(7, end - 7, name);
        }
        return stop(0, text, {});
    }
    if (parser.isSet(version)) {
        return stop(0, QStringLiteral("%1 %2\n").arg(ApplicationName, ApplicationVersion), {});
    }
    // A missing value is a mistake in either pass; an unknown option only once Qt has taken its
    // own out of the list.
    if (!parsed && (strict || parser.unknownOptionNames().isEmpty())) {
        return mistake(parser.errorText());
    }
    if (strict && !parser.positionalArguments().isEmpty()) {
        return mistake(QStringLiteral("unexpected argument \"%1\"")
                           .arg(parser.positionalArguments().constFirst()));
    }
    CommandLine line;
    if (parser.isSet(seed)) {
        const QString text = parser.value(seed);
        line.seed = typed_numbers::seedFromText(text);
        if (!line.seed) {
            return mistake(
                QStringLiteral("the seed must be a whole number from 0 to 4294967295, not \"%1\"")
                    .arg(text));
        }
    }
    return line;
}
