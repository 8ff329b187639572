#pragma once

#include "recog/random.h"
#include "support/series_points.h"
#include "support/test_locale.h"
#include "window/form1.h"
// The window names the Theory page's panels without their headers; its tests reach into them.
#include "theory_page/decisions_panel.h"
#include "theory_page/figure_table.h"
#include "theory_page/generator_panel.h"
#include "theory_page/learning_panel.h"
#include "theory_page/theory_page.h"
#include "theory_page/two_class_panel.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>
#include <QTabWidget>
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

    // Turns every tab on the way from the window to the widget to the widget's page, so that
    // it is shown at its size.
    static void bringToFront(QWidget* widget) {
        for (QWidget* w = widget; w->parentWidget() != nullptr; w = w->parentWidget()) {
            if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget())) {
                tabs->setCurrentWidget(w);
            }
        }
        QCoreApplication::processEvents();
    }

    // A window built under the default locale of the moment, with its own recorder.
    static std::unique_ptr<TForm1> makeForm(RecordingReporter*& recorder) {
        auto owned = std::make_unique<RecordingReporter>();
        recorder = owned.get();
        return std::make_unique<TForm1>(nullptr, std::move(owned));
    }

    DefaultLocaleGuard pinnedLocale{QLocale(QLocale::English, QLocale::UnitedStates)};
    std::unique_ptr<TForm1> form;
    RecordingReporter* reporter = nullptr;
};
