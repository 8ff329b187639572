// The soak on the Theory page: shown after commands and between actions, its controls driven as a
// person drives them, and every figure it shows checked to be a number or a stated reason.
//
// The controls are found, not listed: every widget of the page with an object name of its own is
// driven by its kind (spin boxes, combo boxes, check boxes, buttons, edit boxes, tab widgets,
// splitters, tables, charts and scroll areas; see driveTheoryControl). A control added to the
// page is therefore driven as soon as it has a name. A row in TheoryControls gives one control a
// weight of its own, 0 to leave it alone, the error texts it may show, a value to start from,
// marks a table or label whose texts are not figures, or marks a control that is enabled while
// work on other threads runs, which the soak waits for before it checks. A named control of a
// kind the soak cannot drive (a slider, a list) fails the soak until it has a row or its kind an
// action here.
#include "soak_fixture.h"

#include "theory_page/learning_panel.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace {

struct TheoryControlRow {
    const char* name;
    // How often the control is driven, against the other controls of the page; 0 leaves it
    // alone.
    int weight;
    // A regular expression of the error texts it may show in the error box; none when null.
    const char* allowedErrors = nullptr;
    // The texts of a table or label that holds no figures are not checked as figures.
    bool figures = true;
    // Enabled while work the page started runs on other threads: before its checks the soak
    // waits until it is disabled again, so that a seed replays the same page.
    bool busyWhileEnabled = false;
    // The value a spin box is given when a run starts, before any action; none when negative.
    int startValue = -1;
};

// One row per control that needs more than its kind's weight and action.
const TheoryControlRow TheoryControls[] = {
    // The outer splitter moves both text columns at once: as often as the two inner ones.
    {.name = "TheorySplitter", .weight = 2},
    // Enabled while the learning curves are computed.
    {.name = "LearningCancel", .weight = 1, .busyWhileEnabled = true},
    // A few repetitions keep the curves, computed anew whenever the Learning tab is shown for
    // another model or other settings, to moments under the sanitizers; left there.
    {.name = "LearningRepetitions", .weight = 0, .startValue = 3},
    // Its seed comes from the system's entropy: a replay could not draw the same curves.
    {.name = "LearningNewSeed", .weight = 0},
};

const TheoryControlRow* rowOf(const QObject& control) {
    for (const TheoryControlRow& row : TheoryControls) {
        if (control.objectName() == QLatin1String(row.name)) {
            return &row;
        }
    }
    return nullptr;
}

enum class Kind {
    SpinBox,
    ComboBox,
    CheckBox,
    Button,
    LineEdit,
    Tabs,
    Splitter,
    Table,
    Chart,
    Scroll,
    Slider
};

struct KindInfo {
    Kind kind;
    const char* name;
    int weight;
};

// What kind of control the widget is, with the weight its kind has; none for a widget the soak
// does not drive. TChart is asked first: it is a widget of no other kind here.
std::optional<KindInfo> kindOf(QWidget& w) {
    if (qobject_cast<TChart*>(&w) != nullptr) {
        return KindInfo{Kind::Chart, "chart", 4};
    }
    if (qobject_cast<QAbstractSpinBox*>(&w) != nullptr) {
        return KindInfo{Kind::SpinBox, "spin box", 3};
    }
    if (qobject_cast<QComboBox*>(&w) != nullptr) {
        return KindInfo{Kind::ComboBox, "combo box", 3};
    }
    if (auto* button = qobject_cast<QAbstractButton*>(&w)) {
        return button->isCheckable() ? KindInfo{Kind::CheckBox, "check box", 2}
                                     : KindInfo{Kind::Button, "button", 2};
    }
    if (qobject_cast<QLineEdit*>(&w) != nullptr) {
        return KindInfo{Kind::LineEdit, "edit box", 2};
    }
    if (qobject_cast<QTabWidget*>(&w) != nullptr) {
        return KindInfo{Kind::Tabs, "tabs", 2};
    }
    if (qobject_cast<QSplitter*>(&w) != nullptr) {
        return KindInfo{Kind::Splitter, "splitter", 2};
    }
    if (qobject_cast<QTableView*>(&w) != nullptr) {
        return KindInfo{Kind::Table, "table", 3};
    }
    if (qobject_cast<QScrollArea*>(&w) != nullptr) {
        return KindInfo{Kind::Scroll, "scroll area", 1};
    }
    // A slider of the page's own, not a scroll area's bar (those are parts of their areas).
    if (qobject_cast<QSlider*>(&w) != nullptr) {
        return KindInfo{Kind::Slider, "slider", 2};
    }
    return std::nullopt;
}

// Widgets a person acts on, of kinds the soak has no action for.
bool otherControl(QWidget& w) {
    return qobject_cast<QAbstractSlider*>(&w) != nullptr ||
           qobject_cast<QAbstractItemView*>(&w) != nullptr ||
           qobject_cast<QTextEdit*>(&w) != nullptr || qobject_cast<QPlainTextEdit*>(&w) != nullptr;
}

// Named by the page's code, not by Qt for the parts of its own widgets ("qt_spinbox_lineedit").
bool namedByThePage(const QObject& object) {
    const QString name = object.objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

// A part of a composite control (a spin box's edit box, a tab bar's scroll buttons, a table's
// headers), which is driven through the control.
bool partOfAControl(const QWidget& w, const QWidget& page) {
    for (const QWidget* up = w.parentWidget(); up != nullptr && up != &page;
         up = up->parentWidget()) {
        if (qobject_cast<const QAbstractSpinBox*>(up) != nullptr ||
            qobject_cast<const QComboBox*>(up) != nullptr ||
            qobject_cast<const QTabBar*>(up) != nullptr ||
            qobject_cast<const QAbstractItemView*>(up) != nullptr ||
            qobject_cast<const TChart*>(up) != nullptr) {
            return true;
        }
    }
    return false;
}

std::string utf8(const QString& s) {
    return s.toStdString();
}

// What is wrong with a text the page shows as a figure or a figure's reason, or empty: NaN and
// infinities never show, and "undefined:" always gives its reason.
QString figureTextProblem(const QString& shown) {
    static const QRegularExpression notANumber(
        QStringLiteral("(?<![a-z])[-+]?(nan|inf|infinity)(?![a-z])"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression noReason(QStringLiteral("undefined:\\s*($|[,.;)\\]])"));
    if (notANumber.match(shown).hasMatch()) {
        return QStringLiteral("shows a value that is not a number");
    }
    if (noReason.match(shown).hasMatch()) {
        return QStringLiteral("says \"undefined\" without a reason");
    }
    return {};
}

// A table cell: a number (with its unit, interval brackets or exponent), yes or no, or
// "undefined: <reason>"; never empty.
QString cellProblem(const QString& cell) {
    const QString problem = figureTextProblem(cell);
    if (!problem.isEmpty()) {
        return problem;
    }
    static const QRegularExpression digit(QStringLiteral("[0-9]"));
    const QString trimmed = cell.trimmed();
    if (trimmed.isEmpty()) {
        return QStringLiteral("is empty");
    }
    if (!trimmed.startsWith(QLatin1String("undefined: ")) && !digit.match(trimmed).hasMatch() &&
        trimmed != QLatin1String("yes") && trimmed != QLatin1String("no")) {
        return QStringLiteral("is neither a number nor a reason");
    }
    return {};
}

} // namespace

bool SoakTest::theoryPageShown() const {
    return form->PageControl1->currentWidget() == form->TabSheet4;
}

void SoakTest::showTheoryPage() {
    form->PageControl1->setCurrentWidget(form->TabSheet4);
    if (!theoryTab.isEmpty()) {
        QTabWidget& tabs = *form->TabSheet4->tabs();
        for (int i = 0; i < tabs.count(); ++i) {
            if (tabs.tabText(i) == theoryTab) {
                tabs.setCurrentIndex(i);
            }
        }
    }
    if (!learningWatch) {
        learningWatch =
            QObject::connect(form->TabSheet4->learningPanel(), &LearningPanel::curvesFinished,
                             [this] { ++learningComputations; });
    }
    QCoreApplication::processEvents();
    // Showing it may start work, which ends before a control of the page is chosen.
    waitForTheoryPage();
}

void SoakTest::theoryAction() {
    const std::string prefix = theoryPageShown() ? "theory: " : "show page Theory, then ";
    showTheoryPage();
    // The controls a person can reach now, each as often as its weight says.
    QWidget& page = *form->TabSheet4;
    std::vector<QWidget*> controls;
    std::vector<int> weights;
    for (QWidget* w : page.findChildren<QWidget*>()) {
        if (!namedByThePage(*w) || partOfAControl(*w, page)) {
            continue;
        }
        const TheoryControlRow* row = rowOf(*w);
        const std::optional<KindInfo> kind = kindOf(*w);
        if (!kind && row == nullptr && otherControl(*w)) {
            ADD_FAILURE() << "the soak cannot drive " << utf8(w->objectName()) << " (a "
                          << w->metaObject()->className()
                          << "): give its kind an action in soak_theory.cpp, or it a row";
            return;
        }
        const int weight = row != nullptr ? row->weight : kind ? kind->weight : 0;
        if (weight > 0 && w->isVisible() && w->isEnabled()) {
            controls.push_back(w);
            weights.push_back(weight);
        }
    }
    if (controls.empty()) {
        note(prefix + "no control to drive");
        return;
    }
    QWidget& control = *controls[static_cast<std::size_t>(pickWeighted(weights))];
    if (const TheoryControlRow* row = rowOf(control); row != nullptr && row->allowedErrors) {
        const QRegularExpression allowed(QString::fromUtf8(row->allowedErrors));
        allowError([allowed](const QString& error) { return allowed.match(error).hasMatch(); });
    }
    driveTheoryControl(control, prefix);
}

void SoakTest::driveTheoryControl(QWidget& control, const std::string& prefix) {
    const std::string name = utf8(control.objectName());
    switch (kindOf(control)->kind) {
    case Kind::SpinBox: {
        auto& spin = static_cast<QAbstractSpinBox&>(control);
        auto* ints = qobject_cast<QSpinBox*>(&spin);
        auto* doubles = qobject_cast<QDoubleSpinBox*>(&spin);
        const int how = below(4);
        if (how == 0 || (ints == nullptr && doubles == nullptr)) {
            const int steps = pick({-10, -3, -1, 1, 1, 3, 10});
            note(prefix + "step " + name + " by " + std::to_string(steps));
            for (int i = 0; i < std::abs(steps); ++i) {
                QTest::keyClick(&spin, steps > 0 ? Qt::Key_Up : Qt::Key_Down);
            }
        } else if (how == 1) {
            // Typed as a person types, ended with Enter: also texts the box refuses and numbers
            // just outside its range.
            const double low = doubles != nullptr ? doubles->minimum() : ints->minimum();
            const double high = doubles != nullptr ? doubles->maximum() : ints->maximum();
            const double number = std::uniform_real_distribution<double>(low - 1, high + 1)(random);
            const QString typed =
                chance(50) ? randomText().trimmed()
                           : (doubles != nullptr ? QLocale().toString(number)
                                                 : QLocale().toString(std::llround(number)));
            note(prefix + "type '" + utf8(typed) + "' into " + name);
            spin.selectAll();
            QTest::keyClick(&spin, Qt::Key_Delete);
            QTest::keyClicks(&spin, typed);
            QTest::keyClick(&spin, Qt::Key_Return);
        } else if (ints != nullptr) {
            const int value = chance(25) ? pick({ints->minimum(), ints->maximum()})
                                         : between(ints->minimum(), ints->maximum());
            note(prefix + "set " + name + " to " + std::to_string(value));
            ints->setValue(value);
            ASSERT_EQ(ints->value(), value) << name;
        } else {
            const double value = chance(25) ? pick({doubles->minimum(), doubles->maximum()})
                                            : std::uniform_real_distribution<double>(
                                                  doubles->minimum(), doubles->maximum())(random);
            note(prefix + "set " + name + " to " + utf8(QString::number(value, 'g', 17)));
            doubles->setValue(value);
            ASSERT_GE(doubles->value(), doubles->minimum()) << name;
            ASSERT_LE(doubles->value(), doubles->maximum()) << name;
        }
        break;
    }
    case Kind::ComboBox: {
        auto& combo = static_cast<QComboBox&>(control);
        if (combo.count() == 0) {
            note(prefix + name + " offers nothing to choose");
            break;
        }
        const int row = below(combo.count());
        note(prefix + "choose '" + utf8(combo.itemText(row)) + "' in " + name);
        combo.setCurrentIndex(row);
        Q_EMIT combo.activated(row);
        break;
    }
    case Kind::CheckBox: {
        auto& box = static_cast<QAbstractButton&>(control);
        const bool was = box.isChecked();
        note(prefix + "toggle " + name + (was ? " off" : " on"));
        box.click();
        // An exclusive button of a group stays on.
        if (!(was && box.autoExclusive())) {
            ASSERT_EQ(box.isChecked(), !was) << name;
        }
        break;
    }
    case Kind::Button:
        note(prefix + "press " + name);
        static_cast<QAbstractButton&>(control).click();
        break;
    case Kind::LineEdit: {
        auto& edit = static_cast<QLineEdit&>(control);
        const QString typed = randomText().trimmed();
        note(prefix + "type '" + utf8(typed) + "' into " + name);
        typeInto(&edit, typed);
        QTest::keyClick(&edit, Qt::Key_Return);
        break;
    }
    case Kind::Tabs: {
        auto& tabs = static_cast<QTabWidget&>(control);
        const int page = below(std::max(1, tabs.count()));
        note(prefix + "show tab " + std::to_string(page) + " of " + name);
        tabs.setCurrentIndex(page);
        break;
    }
    case Kind::Splitter: {
        auto& splitter = static_cast<QSplitter&>(control);
        const bool across = splitter.orientation() == Qt::Horizontal;
        const int total = std::max(1, across ? splitter.width() : splitter.height());
        QList<int> sizes;
        int left = total;
        for (int i = 0; i + 1 < splitter.count(); ++i) {
            const int size = chance(20) ? pick({0, left}) : between(0, left);
            sizes.append(size);
            left -= size;
        }
        sizes.append(left);
        note(prefix + "splitter " + name + " to " + utf8(QString::number(sizes.value(0))) + " of " +
             std::to_string(total) + " pixels");
        splitter.setSizes(sizes);
        break;
    }
    case Kind::Table: {
        auto& table = static_cast<QTableView&>(control);
        const QAbstractItemModel* model = table.model();
        if (model == nullptr || model->rowCount() == 0 || model->columnCount() == 0 || chance(15)) {
            note(prefix + "clear the selection of " + name);
            table.clearSelection();
            break;
        }
        if (chance(30)) {
            const auto key = pick({Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right,
                                   Qt::Key_Home, Qt::Key_End, Qt::Key_PageDown});
            note(prefix + "key " + utf8(QKeySequence(key).toString()) + " in " + name);
            table.setFocus();
            QTest::keyClick(&table, key);
            break;
        }
        const int row = below(model->rowCount());
        const int column = below(model->columnCount());
        note(prefix + "select cell " + std::to_string(row) + "," + std::to_string(column) + " of " +
             name);
        table.setCurrentIndex(model->index(row, column));
        break;
    }
    case Kind::Chart:
        // The zoom's own note follows.
        note(prefix + "zoom " + name);
        zoomOn(static_cast<TChart*>(&control));
        break;
    case Kind::Scroll: {
        auto& area = static_cast<QScrollArea&>(control);
        QScrollBar* bar = chance(70) ? area.verticalScrollBar() : area.horizontalScrollBar();
        const int value = between(bar->minimum(), bar->maximum());
        note(prefix + "scroll " + name + " to " + std::to_string(value) + " of " +
             std::to_string(bar->maximum()));
        bar->setValue(value);
        break;
    }
    case Kind::Slider: {
        auto& slider = static_cast<QSlider&>(control);
        if (chance(50)) {
            const auto key = pick({Qt::Key_Left, Qt::Key_Right, Qt::Key_PageUp, Qt::Key_PageDown,
                                   Qt::Key_Home, Qt::Key_End});
            note(prefix + "key " + utf8(QKeySequence(key).toString()) + " on " + name);
            slider.setFocus();
            QTest::keyClick(&slider, key);
            break;
        }
        const int value = between(slider.minimum(), slider.maximum());
        note(prefix + "slide " + name + " to " + std::to_string(value));
        slider.setValue(value);
        ASSERT_EQ(slider.value(), value) << name;
        break;
    }
    }
}

void SoakTest::waitForTheoryPage() {
    const auto busy = [this] {
        for (const TheoryControlRow& row : TheoryControls) {
            const auto* control =
                form->TabSheet4->findChild<QWidget*>(QString::fromLatin1(row.name));
            if (row.busyWhileEnabled && control != nullptr && control->isEnabled()) {
                return true;
            }
        }
        return false;
    };
    const auto start = std::chrono::steady_clock::now();
    while (busy()) {
        ASSERT_LT(std::chrono::steady_clock::now() - start, std::chrono::minutes(5))
            << "the Theory page is still busy after five minutes";
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        QCoreApplication::processEvents();
    }
}

void SoakTest::startTheoryControls() {
    // The page makes its controls when it is first shown, as it does for a person; they take
    // their start values then, before anything of the page can run.
    TheoryPage* page = form->TabSheet4;
    ASSERT_FALSE(page->hasPanels()) << "the Theory page was made before it was shown";
    theoryPageMade = false;
    QObject::connect(page, &TheoryPage::panelsMade, page, [this, page] {
        theoryPageMade = true;
        for (const TheoryControlRow& row : TheoryControls) {
            auto* spin = page->findChild<QSpinBox*>(QString::fromLatin1(row.name));
            if (row.startValue >= 0 && spin != nullptr) {
                spin->setValue(row.startValue);
            }
        }
    });
}

void SoakTest::checkTheoryPage() {
    QWidget& page = *form->TabSheet4;
    // Every cell of every figure table, the cells under a joined row too.
    for (const QTableView* table : page.findChildren<QTableView*>()) {
        const TheoryControlRow* row = rowOf(*table);
        if ((row != nullptr && !row->figures) || table->model() == nullptr) {
            continue;
        }
        const QAbstractItemModel& model = *table->model();
        for (int r = 0; r < model.rowCount(); ++r) {
            for (int c = 0; c < model.columnCount(); ++c) {
                const QString cell = model.data(model.index(r, c)).toString();
                const QString problem = cellProblem(cell);
                ASSERT_TRUE(problem.isEmpty())
                    << utf8(table->objectName()) << " row "
                    << utf8(model.headerData(r, Qt::Vertical).toString()) << ", column "
                    << utf8(model.headerData(c, Qt::Horizontal).toString()) << ": '" << utf8(cell)
                    << "' " << utf8(problem);
            }
        }
    }
    // Every label the page names: "Name: value" has its value.
    for (const QLabel* label : page.findChildren<QLabel*>()) {
        const TheoryControlRow* row = rowOf(*label);
        if (!namedByThePage(*label) || !label->isVisible() || (row != nullptr && !row->figures)) {
            continue;
        }
        const QString shown = label->text();
        const QString problem = figureTextProblem(shown);
        ASSERT_TRUE(problem.isEmpty())
            << utf8(label->objectName()) << ": '" << utf8(shown) << "' " << utf8(problem);
        if (shown.contains(QLatin1String(": "))) {
            ASSERT_FALSE(shown.section(QLatin1String(": "), -1).trimmed().isEmpty())
                << utf8(label->objectName()) << ": '" << utf8(shown) << "' has no value";
        }
    }
    // The charts' titles, footers (where a chart says why it is empty) and tick labels.
    for (TChart* chart : page.findChildren<TChart*>()) {
        QStringList texts = chart->Title().lines() + chart->Foot().lines();
        for (const QCPAxis* axis : {chart->xAxis, chart->yAxis}) {
            texts += axis->tickVectorLabels();
        }
        for (const QString& shown : texts) {
            const QString problem = figureTextProblem(shown);
            ASSERT_TRUE(problem.isEmpty())
                << utf8(chart->objectName()) << ": '" << utf8(shown) << "' " << utf8(problem);
        }
    }
    // The page shows what the commands left, not an older state.
    const QString twoClass = form->TabSheet4->twoClassSource()->text();
    if (twoClassSamples) {
        ASSERT_TRUE(
            twoClass.contains(QStringLiteral(" %1 samples per class").arg(*twoClassSamples)))
            << utf8(twoClass) << "; the last page-2 Generate that completed drew "
            << *twoClassSamples;
    } else {
        ASSERT_FALSE(twoClass.contains(QLatin1String("samples per class"))) << utf8(twoClass);
    }
    const QString generators = form->TabSheet4->generatorSource()->text();
    static const QRegularExpression count(QStringLiteral("Generate: Count (\\d+)"));
    if (const QRegularExpressionMatch m = count.match(generators); m.hasMatch()) {
        ASSERT_EQ(m.captured(1).toULongLong(), form->BoxMullerValues.size()) << utf8(generators);
    }
}
