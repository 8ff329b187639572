#pragma once

#include "main/form1.h"
#include "recog/random.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Failure messages show texts as texts, not as lists of UTF-16 units.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// Sets the default locale for as long as it lives and then restores the one before it.
class ScopedDefaultLocale {
public:
    explicit ScopedDefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~ScopedDefaultLocale() { QLocale::setDefault(previous_); }
    ScopedDefaultLocale(const ScopedDefaultLocale&) = delete;
    ScopedDefaultLocale& operator=(const ScopedDefaultLocale&) = delete;

private:
    QLocale previous_;
};

// A locale that writes one and a half as "1,5".
inline QLocale commaLocale() {
    return QLocale(QLocale::German, QLocale::Germany);
}

// Records what the window would show in its message and error boxes.
class RecordingReporter : public Reporter {
public:
    void showError(const QString& text) override { errors.append(text); }
    void showMessage(const QString& text) override { messages.append(text); }

    QStringList errors;
    QStringList messages;
};

// A fresh main window per test, not shown, with a recording reporter and a known uniform state.
// The locale is pinned to US English (a full stop, and a comma between thousands) for the
// whole test, whatever the desktop's is.
class FormTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = makeForm(reporter);
        UniformState = 0;
    }

    void TearDown() override {
        form.reset();
        QCoreApplication::processEvents();
    }

    void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Types a text into an edit box as a person would: select everything, type over it.
    static void typeInto(QLineEdit* edit, const QString& text) {
        edit->selectAll();
        edit->del();
        if (!text.isEmpty()) {
            QTest::keyClicks(edit, text);
        }
    }

    // A window built under the default locale of the moment, with its own recorder.
    static std::unique_ptr<TForm1> makeForm(RecordingReporter*& recorder) {
        auto owned = std::make_unique<RecordingReporter>();
        recorder = owned.get();
        return std::make_unique<TForm1>(nullptr, std::move(owned));
    }

    ScopedDefaultLocale pinnedLocale{QLocale(QLocale::English, QLocale::UnitedStates)};
    std::unique_ptr<TForm1> form;
    RecordingReporter* reporter = nullptr;
};

// The points of a series as (x, y) pairs.
inline std::vector<std::pair<double, double>> pointsOf(const TChartSeries& series) {
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < series.count(); ++i) {
        points.emplace_back(series.xValue(i), series.yValue(i));
    }
    return points;
}
