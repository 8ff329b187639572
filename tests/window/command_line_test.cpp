// The command line: help, version and --seed, read by the parsing function and by the real
// program; and what a seed does to the window.
#include "support/form_fixture.h"
#include "window/application.h"
#include "window/command_line.h"

#include <QLabel>
#include <QProcess>

#include <cstdint>
#include <optional>
#include <string>

namespace {

// The program name goes first, as in argv, so argumentList({}) stands for a start without
// arguments and not for an empty list.
QStringList argumentList(std::initializer_list<const char*> arguments) {
    QStringList list{QStringLiteral("gaussbayes")};
    for (const char* argument : arguments) {
        list.append(QString::fromUtf8(argument));
    }
    return list;
}

TEST(ReadCommandLine, AnswersHelpVersionAndSeedAndRefusesMistakesWithStatus2) {
    // The seed rows sit on the edges of 32 unsigned bits: 4294967295 is the largest accepted, and
    // 4294967296 must be refused rather than wrap round to 0. Of two seeds the last one wins. A
    // --seed without a value is reported as missing when it stands alone, but as an empty seed
    // when an unknown option comes before it.
    const struct {
        QStringList arguments;
        // Strictness decides only what happens to unknown options and stray arguments. Help,
        // version and a bad seed end the program in both modes.
        bool strict;
        bool run;
        int status;
        // No seed and seed 0 are different answers: "-seed 0" must give 0, not nullopt.
        std::optional<std::uint32_t> seed;
        const char* out;   // a part of standard output, "" for none
        const char* error; // a part of standard error, "" for none
    } rows[] = {
        {argumentList({}), true, true, 0, std::nullopt, "", ""},
        {argumentList({"--seed", "12345"}), true, true, 0, 12345U, "", ""},
        {argumentList({"--seed=4294967295"}), true, true, 0, 4294967295U, "", ""},
        {argumentList({"-seed", "0"}), true, true, 0, 0U, "", ""},
        {argumentList({"--seed", "1", "--seed", "2"}), true, true, 0, 2U, "", ""},
        {argumentList({"--help"}), true, false, 0, std::nullopt, "--seed <N>", ""},
        {argumentList({"-h"}), false, false, 0, std::nullopt, "Usage: gaussbayes [options]", ""},
        {argumentList({"--version"}), true, false, 0, std::nullopt, "GaussBayes 1.0\n", ""},
        {argumentList({"-v"}), false, false, 0, std::nullopt, "GaussBayes 1.0\n", ""},
        {argumentList({"--seed", "-1"}), false, false, 2, std::nullopt, "",
         "gaussbayes: the seed must be a whole number from 0 to 4294967295, not \"-1\""},
        {argumentList({"--seed", "x"}), true, false, 2, std::nullopt, "", "not \"x\""},
        {argumentList({"--seed", "4294967296"}), false, false, 2, std::nullopt, "",
         "not \"4294967296\""},
        {argumentList({"--seed", ""}), false, false, 2, std::nullopt, "", "not \"\""},
        {argumentList({"--seed"}), false, false, 2, std::nullopt, "",
         "Missing value after '--seed'"},
        {argumentList({"--bogus", "--seed"}), false, false, 2, std::nullopt, "", "not \"\""},
        // Before the application object takes Qt's options out, they pass; after, they
        // cannot be there, and whatever is left over is a mistake.
        {argumentList({"-platform", "offscreen", "--seed", "3"}), false, true, 0, 3U, "", ""},
        {argumentList({"-stylesheet", "a.qss", "-reverse"}), false, true, 0, std::nullopt, "", ""},
        {argumentList({"--bogus"}), false, true, 0, std::nullopt, "", ""},
        {argumentList({"--bogus"}), true, false, 2, std::nullopt, "", "Unknown option 'bogus'"},
        {argumentList({"extra"}), true, false, 2, std::nullopt, "", "unexpected argument"},
    };
    for (const auto& row : rows) {
        // The mode is part of the label because the same arguments, such as --bogus, appear with
        // both modes and opposite results.
        const std::string what =
            (row.arguments.join(u' ') + (row.strict ? QStringLiteral(" (strict)") : QString()))
                .toStdString();
        const CommandLine line = readCommandLine(row.arguments, row.strict);
        EXPECT_EQ(line.run, row.run) << what;
        // Compared for refused rows too: a mistake must leave no half-read seed behind.
        EXPECT_EQ(line.seed, row.seed) << what;
        // The status counts only when the program is to end, so the 0 in the running rows is not
        // compared.
        if (!row.run) {
            EXPECT_EQ(line.exitStatus, row.status) << what;
        }
        // Every text contains the empty string, so the contains check alone would pass for ""
        // whatever was printed. This comparison is what makes "" mean that nothing may be printed.
        EXPECT_EQ(line.out.isEmpty(), *row.out == '\0') << what;
        EXPECT_TRUE(line.out.contains(QString::fromUtf8(row.out)))
            << what << line.out.toStdString();
        EXPECT_EQ(line.error.isEmpty(), *row.error == '\0') << what;
        EXPECT_TRUE(line.error.contains(QString::fromUtf8(row.error)))
            << what << line.error.toStdString();
    }
}

// The real program, run as a user runs it from a terminal.
TEST(ProgramCommandLine, HelpAndVersionExit0AndMistakesExit2WithAMessage) {
    // Only arguments that end the program by themselves belong here. A row that opened the window
    // would wait for a user and run into the time limit below.
    const struct {
        QStringList arguments;
        int status;
        const char* out;
        const char* error;
    } rows[] = {
        {{QStringLiteral("--help")}, 0, "--seed <N>", ""},
        {{QStringLiteral("--version")}, 0, "GaussBayes 1.0", ""},
        {{QStringLiteral("--seed"), QStringLiteral("-1")}, 2, "", "not \"-1\""},
        {{QStringLiteral("--seed"), QStringLiteral("x")}, 2, "", "not \"x\""},
        {{QStringLiteral("--seed"), QStringLiteral("4294967296")}, 2, "", "not \"4294967296\""},
        {{QStringLiteral("--bogus")}, 2, "", "Unknown option 'bogus'"},
    };
    for (const auto& row : rows) {
        const std::string what = row.arguments.join(u' ').toStdString();
        QProcess program;
        // QProcess passes the program name itself, so these lists hold only the arguments, unlike
        // those from argumentList.
        program.start(QStringLiteral(GAUSSBAYES_PROGRAM), row.arguments);
        // False when the program could not start as well as when it is still running after 20
        // seconds. Either way there is no exit code to compare, so the test stops here.
        ASSERT_TRUE(program.waitForFinished(20000)) << what;
        // After a crash the exit code means nothing, hence this check beside the next one.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << what;
        EXPECT_EQ(program.exitCode(), row.status) << what;
        const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
        const QString error = QString::fromLocal8Bit(program.readAllStandardError());
        EXPECT_TRUE(out.contains(QString::fromUtf8(row.out))) << what << out.toStdString();
        // Help and version rows leave standard error unchecked. A mistake must write its message
        // there and keep standard output empty.
        if (*row.error != '\0') {
            EXPECT_TRUE(error.contains(QString::fromUtf8(row.error)))
                << what << error.toStdString();
            EXPECT_TRUE(out.isEmpty()) << what << out.toStdString();
        }
    }
}

// Everything a page-1 and a page-2 Generate list, from a fresh window started at the seed.
QStringList listingsAfterGenerate(std::optional<std::uint32_t> seed) {
    auto recorder = std::make_unique<RecordingReporter>();
    // Constructing the window sets UniformState to the seed, so each call starts the same sequence
    // whatever earlier windows have drawn.
    TForm1 window(nullptr, std::move(recorder), seed);
    QTest::mouseClick(window.Button1, Qt::LeftButton);
    QTest::mouseClick(window.Button3, Qt::LeftButton);
    // The tests pick listings by position: 0 is Memo1, filled from page 1, and 1 is Memo2, from
    // page 2.
    return {window.Memo1->toPlainText(), window.Memo2->toPlainText(), window.Memo3->toPlainText(),
            window.Chart3->Foot().lines().join(u'\n')};
}

class SeedTest : public FormTest {};

TEST_F(SeedTest, TheSameSeedGivesTheSameListingsAndAnotherSeedOthers) {
    const QStringList first = listingsAfterGenerate(12345U);
    const QStringList again = listingsAfterGenerate(12345U);
    // Without this, two runs that listed nothing would count as equal.
    ASSERT_FALSE(first[1].isEmpty());
    EXPECT_EQ(first, again);
    // The neighbouring seed, one higher, must already change the listings of both pages.
    const QStringList other = listingsAfterGenerate(12346U);
    EXPECT_NE(first[0], other[0]);
    EXPECT_NE(first[1], other[1]);
}

TEST_F(SeedTest, FormCreateStartsAtTheSeedAndTheTheoryPageSaysSo) {
    RecordingReporter* recorder = nullptr;
    auto owned = std::make_unique<RecordingReporter>();
    // The window takes ownership in the next statement, so the plain pointer is taken first. It
    // may be used as long as the window lives.
    recorder = owned.get();
    const TForm1 seeded(nullptr, std::move(owned), 4294967295U);
    // UniformState is shared by all windows: the fixture's window set it earlier from the clock,
    // and this one must have replaced that value. The largest seed would also show up a detour
    // through a signed 32-bit number, which would turn it into -1.
    EXPECT_EQ(UniformState, 4294967295U);
    EXPECT_EQ(seeded.startSeed(), 4294967295U);
    EXPECT_FALSE(seeded.startSeedFromClock());
    const QLabel* label = seeded.TabSheet4->startSeedLabel();
    EXPECT_EQ(label->text(), QStringLiteral("Start seed 4294967295 (--seed)"));
    EXPECT_TRUE(label->toolTip().contains(QStringLiteral("--seed 4294967295")));
    EXPECT_TRUE(recorder->errors.isEmpty());

    // The fixture's window started from the clock: milliseconds since midnight UTC.
    EXPECT_TRUE(form->startSeedFromClock());
    // A day has 24 * 60 * 60 * 1000 = 86400000 milliseconds, so the last possible clock seed is
    // 86399999.
    EXPECT_LT(form->startSeed(), 86400000U);
    const QLabel* clock = form->TabSheet4->startSeedLabel();
    // The clock gives another seed on each run, so the expected text is built from the window's
    // own value.
    EXPECT_EQ(clock->text(), QStringLiteral("Start seed %1 (clock)").arg(form->startSeed()));
    EXPECT_TRUE(clock->toolTip().contains(QStringLiteral("midnight UTC")));
    EXPECT_EQ(clock->accessibleDescription(), clock->toolTip());
}

} // namespace
