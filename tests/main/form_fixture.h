#pragma once

#include "main/form1.h"
#include "recog/random.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// Records what the window would show in its message and error boxes.
class RecordingReporter : public Reporter {
public:
    void showError(const QString& text) override { errors.append(text); }
    void showMessage(const QString& text) override { messages.append(text); }

    QStringList errors;
    QStringList messages;
};

// A fresh main window per test, not shown, with a recording reporter and a known uniform state.
class FormTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto recorder = std::make_unique<RecordingReporter>();
        reporter = recorder.get();
        form = std::make_unique<TForm1>(nullptr, std::move(recorder));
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
