#include "support/form_fixture.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

namespace {

// The model fields in the order the Generate command stores them.
constexpr double TForm1::*ReadOrder[] = {
    &TForm1::Prior1, &TForm1::Prior2,  &TForm1::Mean1X,  &TForm1::Mean1Y,
    &TForm1::Mean2X, &TForm1::Mean2Y,  &TForm1::Sigma1X, &TForm1::Sigma1Y,
    &TForm1::Rho1,   &TForm1::Sigma2X, &TForm1::Sigma2Y, &TForm1::Rho2,
};
constexpr const char* FieldNames[] = {"Prior1", "Prior2",  "Mean1X",  "Mean1Y",
                                      "Mean2X", "Mean2Y",  "Sigma1X", "Sigma1Y",
                                      "Rho1",   "Sigma2X", "Sigma2Y", "Rho2"};

// What the default texts store, worked out from the texts rather than by the window.
double sqrtOf(const char* text) {
    return static_cast<double>(std::sqrt(std::strtold(text, nullptr)));
}

class Page2ModelTest : public FormTest {
protected:
    // Gives every model field a recognisable old value, as a previous Generate would leave.
    void markOldModel() {
        for (std::size_t i = 0; i < std::size(ReadOrder); ++i) {
            form.get()->*ReadOrder[i] = 1000.0 + static_cast<double>(i);
        }
    }
    // Generate with one sample per class, so that only the model matters here.
    void generate() {
        form->UpDown2->setValue(1);
        click(form->Button3);
    }
    void test(const QString& x, const QString& y) {
        form->tstX->setText(x);
        form->tstY->setText(y);
        click(form->Button4);
    }
};

TEST_F(Page2ModelTest, DefaultTextsStoreStandardDeviationsAndCorrelations) {
    markOldModel();
    generate();
    EXPECT_TRUE(reporter->errors.isEmpty())
        << reporter->errors.join(QLatin1Char('|')).toStdString();
    const double s = sqrtOf("0.1");
    const double expected[] = {0.5, 0.5, 0, 0, 1, 1, s, s, 0, s, s, 0};
    for (std::size_t i = 0; i < std::size(ReadOrder); ++i) {
        EXPECT_EQ(form.get()->*ReadOrder[i], expected[i]) << FieldNames[i];
    }
}

TEST_F(Page2ModelTest, CovarianceOverTheStandardDeviationsIsTheCorrelation) {
    form->S1_11->setText(QStringLiteral("1"));
    form->S1_22->setText(QStringLiteral("4"));
    form->S1_12->setText(QStringLiteral("1"));
    form->S2_11->setText(QStringLiteral("2"));
    form->S2_22->setText(QStringLiteral("3"));
    form->S2_12->setText(QStringLiteral("-1.5"));
    // The lower-left boxes are read by nothing, even when they hold no number.
    form->S1_21->setText(QStringLiteral("abc"));
    form->S2_21->setText(QStringLiteral("xyz"));
    // Blanks and control characters around a number are removed.
    form->edPw1->setText(QStringLiteral(" \t0.25 "));
    generate();
    EXPECT_TRUE(reporter->errors.isEmpty())
        << reporter->errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(form->Prior1, 0.25);
    EXPECT_EQ(form->Sigma1X, 1.0);
    EXPECT_EQ(form->Sigma1Y, 2.0);
    EXPECT_EQ(form->Rho1, 0.5);
    const long double s2x = std::sqrt(2.0L);
    const long double s2y = std::sqrt(3.0L);
    EXPECT_EQ(form->Sigma2X, static_cast<double>(s2x));
    EXPECT_EQ(form->Sigma2Y, static_cast<double>(s2y));
    // The quotient uses the stored (double) standard deviations, multiplied in extended.
    EXPECT_EQ(form->Rho2,
              static_cast<double>(-1.5L / (static_cast<long double>(static_cast<double>(s2x)) *
                                           static_cast<double>(s2y))));
}

struct ReadFailure {
    const char* what;
    std::vector<std::pair<const char*, const char*>> texts; // box name -> text
    const char* error;
    std::size_t storedBefore; // fields stored before the failing one, in read order
};

class Page2ReadFailureTest : public Page2ModelTest,
                             public ::testing::WithParamInterface<ReadFailure> {};

TEST_P(Page2ReadFailureTest, StopsAtTheFailingBoxWithAMixedModel) {
    const ReadFailure& row = GetParam();
    // A previous run whose memo, series and footer the failed run must leave alone.
    generate();
    const QString memo2 = form->Memo2->text();
    const auto points = pointsOf(*form->csrX1);
    const QStringList footer = form->Chart3->Foot().lines();
    ASSERT_TRUE(reporter->errors.isEmpty());

    markOldModel();
    for (const auto& [box, text] : row.texts) {
        auto* edit = form->findChild<QLineEdit*>(QString::fromLatin1(box));
        ASSERT_NE(edit, nullptr) << box;
        edit->setText(QString::fromUtf8(text));
    }
    click(form->Button3);
    EXPECT_EQ(reporter->errors, QStringList{QString::fromUtf8(row.error)}) << row.what;

    const double s = sqrtOf("0.1");
    // The fields stored before the failure hold the default texts' values, or the value of a
    // variance box the row changed.
    std::vector<double> fresh = {0.5, 0.5, 0, 0, 1, 1, s, s, 0, s, s, 0};
    for (const auto& [box, text] : row.texts) {
        const std::pair<const char*, std::size_t> variances[] = {
            {"S1_11", 6}, {"S1_22", 7}, {"S2_11", 9}, {"S2_22", 10}};
        for (const auto& [variance, field] : variances) {
            if (std::string_view(box) == variance) {
                fresh[field] = sqrtOf(text);
            }
        }
    }
    for (std::size_t i = 0; i < std::size(ReadOrder); ++i) {
        const double expected = i < row.storedBefore ? fresh[i] : 1000.0 + static_cast<double>(i);
        EXPECT_EQ(form.get()->*ReadOrder[i], expected) << row.what << ": " << FieldNames[i];
    }
    EXPECT_EQ(form->Memo2->text(), memo2);
    EXPECT_EQ(pointsOf(*form->csrX1), points);
    EXPECT_EQ(form->Chart3->Foot().lines(), footer);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, Page2ReadFailureTest,
    ::testing::Values(
        ReadFailure{
            "empty first box", {{"edPw1", ""}}, "'' is not a valid floating point value", 0},
        ReadFailure{
            "text in mu2X", {{"mu2X", "abc"}}, "'abc' is not a valid floating point value", 4},
        ReadFailure{"trimmed text in the message",
                    {{"edPw2", " \t0.5x "}},
                    "'0.5x' is not a valid floating point value",
                    1},
        ReadFailure{"beyond the double range", {{"mu1Y", "1e400"}}, "Floating point overflow", 3},
        ReadFailure{
            "negative variance", {{"S1_11", "-0.1"}}, "Invalid floating point operation", 6},
        ReadFailure{"zero variance, zero covariance",
                    {{"S1_11", "0"}, {"S1_12", "0"}},
                    "Invalid floating point operation",
                    8},
        ReadFailure{"zero variance, covariance 0.05",
                    {{"S1_11", "0"}, {"S1_12", "0.05"}},
                    "Floating point division by zero",
                    8},
        ReadFailure{"class 2 zero variance",
                    {{"S2_22", "0"}, {"S2_12", "0.05"}},
                    "Floating point division by zero",
                    11},
        ReadFailure{"correlation beyond the double range",
                    {{"S1_11", "1e-300"}, {"S1_22", "1e-300"}, {"S1_12", "1e10"}},
                    "Floating point overflow",
                    8},
        ReadFailure{"comma in a full-stop locale",
                    {{"S2_11", "0,1"}},
                    "'0,1' is not a valid floating point value",
                    9}));

// Test works with the model of the last Generate.

struct TestAnswer {
    const char* x;
    const char* y;
    const char* message;
};

class Page2TestAnswerTest : public Page2ModelTest,
                            public ::testing::WithParamInterface<TestAnswer> {};

TEST_P(Page2TestAnswerTest, NamesTheClassWithTheLargerDiscriminant) {
    generate();
    ASSERT_TRUE(reporter->errors.isEmpty());
    test(QString::fromUtf8(GetParam().x), QString::fromUtf8(GetParam().y));
    EXPECT_TRUE(reporter->errors.isEmpty());
    EXPECT_EQ(reporter->messages, QStringList{QString::fromLatin1(GetParam().message)});
}

INSTANTIATE_TEST_SUITE_P(DefaultClasses, Page2TestAnswerTest,
                         ::testing::Values(TestAnswer{"0", "0", "Belogs to Class 1"},
                                           TestAnswer{"1", "1", "Belogs to Class 2"},
                                           // exactly equal discriminants: a tie goes to class 2
                                           TestAnswer{"0.5", "0.5", "Belogs to Class 2"},
                                           // just below the line x + y = 1
                                           TestAnswer{"0.5", "0.49", "Belogs to Class 1"},
                                           TestAnswer{" 0 ", "\t0\r\n", "Belogs to Class 1"},
                                           TestAnswer{"  1e0", "1  ", "Belogs to Class 2"}));

TEST_F(Page2ModelTest, TestBeforeAnyGenerateFailsOnTheZeroModel) {
    click(form->Button4);
    EXPECT_EQ(reporter->errors, QStringList{QStringLiteral("Invalid floating point operation")});
    EXPECT_TRUE(reporter->messages.isEmpty());
}

TEST_F(Page2ModelTest, ConversionErrorNamesTheFirstBadText) {
    generate();
    test(QStringLiteral("abc"), QStringLiteral("xyz"));
    test(QStringLiteral("0"), QStringLiteral(" xyz "));
    test(QStringLiteral("1e400"), QStringLiteral("0"));
    EXPECT_EQ(reporter->errors,
              (QStringList{QStringLiteral("'abc' is not a valid floating point value"),
                           QStringLiteral("'xyz' is not a valid floating point value"),
                           QStringLiteral("Floating point overflow")}));
    EXPECT_TRUE(reporter->messages.isEmpty());
}

TEST_F(Page2ModelTest, EditedParametersWithoutGenerateChangeNothing) {
    generate();
    // Class 1 moved far away and class 2 onto the origin, but not generated again.
    typeInto(form->mu1X, QStringLiteral("50"));
    typeInto(form->mu2X, QStringLiteral("0"));
    typeInto(form->mu2Y, QStringLiteral("0"));
    typeInto(form->edPw1, QStringLiteral("abc"));
    test(QStringLiteral("0"), QStringLiteral("0"));
    test(QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_TRUE(reporter->errors.isEmpty());
    EXPECT_EQ(reporter->messages, (QStringList{QStringLiteral("Belogs to Class 1"),
                                               QStringLiteral("Belogs to Class 2")}));
    EXPECT_EQ(form->Mean1X, 0.0);
}

TEST_F(Page2ModelTest, PriorZeroForClassOneIsADivisionByZero) {
    typeInto(form->edPw1, QStringLiteral("0"));
    generate(); // its own classification meets the same error; the model is stored first
    EXPECT_EQ(form->Prior1, 0.0);
    reporter->errors.clear();
    test(QStringLiteral("0.2"), QStringLiteral("0.3"));
    EXPECT_EQ(reporter->errors, QStringList{QStringLiteral("Floating point division by zero")});
    EXPECT_TRUE(reporter->messages.isEmpty());
}

TEST_F(Page2ModelTest, ClassTwoErrorsOnlyAfterClassOneSucceeded) {
    // Class 1 is fine, class 2 has a negative prior: the error is class 2's.
    typeInto(form->edPw2, QStringLiteral("-1"));
    generate();
    reporter->errors.clear();
    test(QStringLiteral("0"), QStringLiteral("0"));
    EXPECT_EQ(reporter->errors, QStringList{QStringLiteral("Invalid floating point operation")});
    EXPECT_TRUE(reporter->messages.isEmpty());
}

} // namespace
