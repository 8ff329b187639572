// The real error and message boxes: every failed command and every Test answer reaches the
// user through MessageBoxReporter. Each box is opened for real, read while it is up, and
// closed with its OK button.
#include "support/form_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTimer>

#include <functional>

namespace {

struct SeenBox {
    bool seen = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    QList<QMessageBox::StandardButton> buttons;
    bool modal = false;
    const QWidget* parent = nullptr;
};

// Runs 'open', which must open one modal box, and reads and closes that box from the event
// loop the box runs. If no box comes up, 'open' returns by itself and nothing is seen.
SeenBox openAndClose(const std::function<void()>& open) {
    SeenBox seen;
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        seen.seen = true;
        seen.icon = box->icon();
        seen.title = box->windowTitle();
        seen.text = box->text();
        for (QAbstractButton* button : box->buttons()) {
            seen.buttons.append(box->standardButton(button));
        }
        seen.modal = box->isModal();
        seen.parent = box->parentWidget();
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        if (ok != nullptr) {
            QTest::mouseClick(ok, Qt::LeftButton);
        }
    });
    open();
    return seen;
}

const QList<QMessageBox::StandardButton> OkOnly = {QMessageBox::Ok};

struct ErrorRow {
    const char* raised;
    const char* shown;
};

class ErrorBoxTest : public ::testing::TestWithParam<ErrorRow> {
protected:
    QWidget window;
};

TEST_P(ErrorBoxTest, ShowsTheTextWithTheErrorIconTitleAndOneOkButton) {
    MessageBoxReporter reporter(&window);
    const SeenBox box =
        openAndClose([&] { reporter.showError(QString::fromLatin1(GetParam().raised)); });
    ASSERT_TRUE(box.seen);
    EXPECT_EQ(box.text, QString::fromLatin1(GetParam().shown));
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.title, QStringLiteral("GaussBayes"));
    EXPECT_EQ(box.title, QGuiApplication::applicationDisplayName());
    EXPECT_EQ(box.buttons, OkOnly);
    EXPECT_TRUE(box.modal);
    EXPECT_EQ(box.parent, &window);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the box is closed";
}

INSTANTIATE_TEST_SUITE_P(FullStop, ErrorBoxTest,
                         ::testing::Values(ErrorRow{"Invalid floating point operation",
                                                    "Invalid floating point operation."},
                                           ErrorRow{"Floating point division by zero",
                                                    "Floating point division by zero."},
                                           ErrorRow{"'abc' is not a valid floating point value",
                                                    "'abc' is not a valid floating point value."},
                                           ErrorRow{"Range check error", "Range check error."},
                                           ErrorRow{"Already a sentence.", "Already a sentence."},
                                           ErrorRow{"Ends in a quote'", "Ends in a quote'"},
                                           ErrorRow{"Ends in a digit 7", "Ends in a digit 7."}));

TEST(MessageBoxTest, ShowsTheTextWithoutIconWithTheTitleAndOneOkButton) {
    QWidget window;
    MessageBoxReporter reporter(&window);
    const SeenBox box =
        openAndClose([&] { reporter.showMessage(QStringLiteral("Belogs to Class 2")); });
    ASSERT_TRUE(box.seen);
    EXPECT_EQ(box.text, QStringLiteral("Belogs to Class 2"));
    EXPECT_EQ(box.icon, QMessageBox::NoIcon);
    EXPECT_EQ(box.title, QStringLiteral("GaussBayes"));
    EXPECT_EQ(box.buttons, OkOnly);
    EXPECT_TRUE(box.modal);
}

// The window built as the program builds it, with no reporter of its own: Test before any
// Generate fails in the error box, and after a Generate answers in the message box.
TEST(WindowBoxesTest, TheWindowShowsItsErrorsAndAnswersInRealBoxes) {
    const DefaultLocaleGuard pinned(QLocale(QLocale::English, QLocale::UnitedStates));
    TForm1 form;
    form.show();
    const SeenBox error = openAndClose([&] { QTest::mouseClick(form.Button4, Qt::LeftButton); });
    ASSERT_TRUE(error.seen);
    EXPECT_EQ(error.text, QStringLiteral("Invalid floating point operation."));
    EXPECT_EQ(error.icon, QMessageBox::Critical);
    EXPECT_EQ(error.parent, &form);

    QTest::mouseClick(form.Button3, Qt::LeftButton);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "Generate shows no box";
    const SeenBox answer = openAndClose([&] { QTest::mouseClick(form.Button4, Qt::LeftButton); });
    ASSERT_TRUE(answer.seen);
    EXPECT_EQ(answer.text, QStringLiteral("Belogs to Class 1"));
    EXPECT_EQ(answer.icon, QMessageBox::NoIcon);
    EXPECT_EQ(answer.buttons, OkOnly);
}

} // namespace
