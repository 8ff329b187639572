// The start texts in the user's number format: the stored layout writes "0.1", a comma locale
// shows "0,1", so that the untouched inputs convert wherever the program runs. The commands'
// conversion rules themselves do not change.
#include "support/form_fixture.h"

#include <string>

namespace {

// Every numeric edit box of both pages with its start text in the stored layout.
struct StartText {
    // The object name by which findChild looks the box up among the window's QLineEdits.
    const char* box;
    // Written with a full stop whatever the locale; the test swaps in the locale's separator.
    const char* layout;
};

const StartText StartTexts[] = {
    {"Edit2", "-2"},  {"Edit3", "2"},   {"Edit4", "0.1"}, {"Edit5", "0"},   {"Edit6", "1"},
    {"mu1X", "0"},    {"mu1Y", "0"},    {"S1_11", "0.1"}, {"S1_12", "0"},   {"S1_21", "0"},
    {"S1_22", "0.1"}, {"mu2X", "1"},    {"mu2Y", "1"},    {"S2_11", "0.1"}, {"S2_12", "0"},
    {"S2_21", "0"},   {"S2_22", "0.1"}, {"edPw1", "0.5"}, {"edPw2", "0.5"}, {"tstX", "0"},
    {"tstY", "0"},
};

struct LocaleRow {
    const char* name;      // for QLocale
    const char* separator; // its decimal separator, UTF-8
};

// FormTest brings a window of its own, form, besides the ones the tests build with makeForm once
// the locale has been switched.
class StartTextsTest : public FormTest, public ::testing::WithParamInterface<LocaleRow> {
protected:
    QLocale locale() const { return QLocale(QString::fromLatin1(GetParam().name)); }
    QString separator() const { return QString::fromUtf8(GetParam().separator); }
};

TEST_P(StartTextsTest, EveryNumericStartTextIsShownWithTheLocaleSeparator) {
    const DefaultLocaleGuard scoped(locale());
    // The expected texts below are built from the table's separator, so a row that disagrees with
    // Qt's own locale data stops here instead of failing at every box.
    ASSERT_EQ(QLocale().decimalPoint(), separator());
    RecordingReporter* recorder = nullptr;
    const auto window = makeForm(recorder);
    for (const StartText& start : StartTexts) {
        const auto* edit = window->findChild<QLineEdit*>(QString::fromLatin1(start.box));
        ASSERT_NE(edit, nullptr) << start.box;
        // Only the full stop changes: under de_DE "0.1" is expected as "0,1", while "-2" stays as
        // it is. Digits and minus sign keep their stored form under ar_EG too.
        const QString expected =
            QString::fromLatin1(start.layout).replace(QLatin1Char('.'), separator());
        EXPECT_EQ(edit->text(), expected) << start.box;
    }
    // The spinners write their positions as the locale does, digits and all.
    EXPECT_EQ(window->Edit1->text(), QLocale().toString(10));
    EXPECT_EQ(window->Edit15->text(), QLocale().toString(100));
}

// Everything the four commands show, read back from a window.
struct Shown {
    QString memo1, memo2, memo3;
    QStringList footer;
    std::vector<std::pair<double, double>> bars1, bars3, points1;
    QStringList errors, messages;
};

Shown runAllFourCommands(TForm1& window, const RecordingReporter& recorder) {
    // Both runs start from the same generator state, so their draws can be compared value by
    // value. Without the reset the second run's figures could differ for reasons other than the
    // locale.
    UniformState = 0;
    window.PageControl1->setCurrentWidget(window.TabSheet1);
    QTest::mouseClick(window.Button1, Qt::LeftButton);
    QTest::mouseClick(window.Button2, Qt::LeftButton);
    window.PageControl1->setCurrentWidget(window.TabSheet2);
    QTest::mouseClick(window.Button3, Qt::LeftButton);
    QTest::mouseClick(window.Button4, Qt::LeftButton);
    // The values fill Shown by position, so their order must follow its members.
    return {window.Memo1->text(),          window.Memo2->text(),      window.Memo3->text(),
            window.Chart3->Foot().lines(), pointsOf(*window.Series1), pointsOf(*window.Series3),
            pointsOf(*window.csrX1),       recorder.errors,           recorder.messages};
}

TEST_P(StartTextsTest, TheFourCommandsRunOnTheUntouchedInputsAsUnderAFullStop) {
    // The reference: this test's own window, built under a full-stop locale.
    const Shown reference = runAllFourCommands(*form, *reporter);
    // A reference that had itself failed would make the comparisons below meaningless.
    ASSERT_TRUE(reference.errors.isEmpty()) << reference.errors.join(u'|').toStdString();

    // Set after the reference run and before makeForm, so that only the second window takes its
    // start texts in the tested locale.
    const DefaultLocaleGuard scoped(locale());
    RecordingReporter* recorder = nullptr;
    const auto window = makeForm(recorder);
    const Shown shown = runAllFourCommands(*window, *recorder);
    EXPECT_TRUE(shown.errors.isEmpty()) << shown.errors.join(u'|').toStdString();
    EXPECT_EQ(shown.messages, QStringList{QStringLiteral("Belogs to Class 1")});
    // Replaces every full stop, not just those inside numbers, so the comparison holds only while
    // the memos and the footer use the character for nothing else. For the "C" and "en_US" rows it
    // changes nothing.
    const auto localised = [this](QString text) {
        return text.replace(QLatin1Char('.'), separator());
    };
    EXPECT_EQ(shown.memo1, localised(reference.memo1));
    EXPECT_EQ(shown.memo2, localised(reference.memo2));
    EXPECT_EQ(shown.memo3, localised(reference.memo3));
    ASSERT_EQ(shown.footer.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(shown.footer[i], localised(reference.footer[i]));
    }
    // Chart values are compared exactly, without a tolerance: the same draws and the same parsed
    // inputs must give the same doubles.
    EXPECT_EQ(shown.bars1, reference.bars1);
    EXPECT_EQ(shown.bars3, reference.bars3);
    EXPECT_EQ(shown.points1, reference.points1);
    EXPECT_EQ(shown.bars1.size(), 40u) << "the start inputs give 40 bins";
}

TEST_P(StartTextsTest, AFullStopTypedByTheUserIsStillRejectedUnderACommaLocale) {
    if (separator() == QStringLiteral(".")) {
        GTEST_SKIP() << "a full stop is this locale's separator";
    }
    const DefaultLocaleGuard scoped(locale());
    RecordingReporter* recorder = nullptr;
    const auto window = makeForm(recorder);
    // Typed after the window is built, this replaces a start text such as "0,1".
    typeInto(window->Edit4, QStringLiteral("0.1"));
    QTest::mouseClick(window->Button2, Qt::LeftButton);
    // Comparing the whole list also requires that the command reports this one error and no second
    // one.
    EXPECT_EQ(recorder->errors,
              QStringList{QStringLiteral("'0.1' is not a valid floating point value")});
}

INSTANTIATE_TEST_SUITE_P(Locales, StartTextsTest,
                         ::testing::Values(LocaleRow{"C", "."}, LocaleRow{"en_US", "."},
                                           LocaleRow{"de_DE", ","}, LocaleRow{"fr_FR", ","},
                                           LocaleRow{"ar_EG", "\u066b"}),
                         [](const ::testing::TestParamInfo<LocaleRow>& row) {
                             // GoogleTest needs a unique suffix for each row, so a locale may
                             // appear only once in the list.
                             return std::string(row.param.name);
                         });

} // namespace
