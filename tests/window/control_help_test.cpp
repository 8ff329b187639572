// Every input of the window explains itself in the subject's words, as a tool tip and as the
// accessible description a screen reader reads, without losing its name.
#include "support/form_fixture.h"
#include "widgets/control_help.h"
#include "window/form1_help.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTabBar>
#include <QTextEdit>

#include <set>
#include <string>

namespace {

// The kinds of control a person types into, picks from or presses.
bool isInput(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(widget) != nullptr ||
           qobject_cast<const QAbstractButton*>(widget) != nullptr ||
           qobject_cast<const QComboBox*>(widget) != nullptr ||
           qobject_cast<const QSlider*>(widget) != nullptr ||
           qobject_cast<const QAbstractItemView*>(widget) != nullptr ||
           qobject_cast<const QPlainTextEdit*>(widget) != nullptr ||
           qobject_cast<const QTextEdit*>(widget) != nullptr;
}

// Parts of other controls that have no meaning of their own. Where the part belongs to an input,
// that input must explain it; a tab strip's arrows only turn the tabs.
struct Exclusion {
    const char* what;
    bool (*covers)(const QWidget* widget);
    bool parentExplains;
};

template <typename Part, typename Parent> bool partOf(const QWidget* widget) {
    return qobject_cast<const Part*>(widget) != nullptr &&
           qobject_cast<const Parent*>(widget->parentWidget()) != nullptr;
}

const Exclusion Exclusions[] = {
    {"the edit box inside a combo box", &partOf<QLineEdit, QComboBox>, true},
    // Edit1 and Edit15, the spinners' edit boxes the window names, explain themselves.
    {"the unnamed edit box inside a spin box",
     [](const QWidget* w) {
         return partOf<QLineEdit, QAbstractSpinBox>(w) &&
                w->objectName() == QStringLiteral("qt_spinbox_lineedit");
     },
     true},
    {"a table's corner button (select all)", &partOf<QAbstractButton, QAbstractItemView>, true},
    {"a table's row or column names", &partOf<QHeaderView, QAbstractItemView>, true},
    {"an edit box's clear button", &partOf<QAbstractButton, QLineEdit>, true},
    {"a tab strip's scroll arrows", &partOf<QAbstractButton, QTabBar>, false},
    // The list a combo box drops down lives in a frame of its own; the combo box, an input of
    // the walk, explains it.
    {"a combo box's drop-down list",
     [](const QWidget* w) {
         return qobject_cast<const QAbstractItemView*>(w) != nullptr && w->parentWidget() &&
                qobject_cast<const QComboBox*>(w->parentWidget()->parentWidget()) != nullptr;
     },
     false},
};

std::string describeWidget(const QWidget* widget) {
    return std::string(widget->metaObject()->className()) + " '" +
           widget->objectName().toStdString() + "'";
}

class ControlHelpTest : public FormTest {
protected:
    // The inputs on the pages, 1, 2 and Theory with all its tabs.
    QList<QWidget*> inputsOnThePages() const {
        // The Theory page makes its controls when first shown or first asked for.
        EXPECT_NE(form->TabSheet4->tabs(), nullptr);
        QList<QWidget*> inputs;
        for (QWidget* page :
             {form->TabSheet1, form->TabSheet2, static_cast<QWidget*>(form->TabSheet4)}) {
            for (QWidget* widget : page->findChildren<QWidget*>()) {
                if (isInput(widget)) {
                    inputs.append(widget);
                }
            }
        }
        return inputs;
    }
};

TEST_F(ControlHelpTest, EveryControlOfTheTableSaysWhatItIsAndKeepsItsName) {
    EXPECT_EQ(control_help::apply(*form, form1_help::entries()), QStringList())
        << "controls the table names";
    for (const control_help::Entry& entry : form1_help::entries()) {
        const auto* control = form->findChild<QWidget*>(QString::fromLatin1(entry.name));
        ASSERT_NE(control, nullptr) << entry.name;
        const QString text = QString::fromUtf8(entry.text);
        EXPECT_EQ(control->toolTip(), text) << entry.name;
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(const_cast<QWidget*>(control));
        ASSERT_NE(accessible, nullptr) << entry.name;
        EXPECT_EQ(accessible->text(QAccessible::Description), text) << entry.name;
        // The stored layout names the edit boxes, spinners and text boxes by their own names;
        // the buttons by their captions.
        if (qobject_cast<const QAbstractButton*>(control) == nullptr &&
            control->parentWidget() != form->UpDown1 && control->parentWidget() != form->UpDown2) {
            EXPECT_EQ(control->accessibleName(), control->objectName()) << entry.name;
        }
    }
    const struct {
        QAbstractButton* button;
        const char* caption;
    } buttons[] = {{form->Button1, "Generate"},
                   {form->Button2, "Histogram"},
                   {form->Button3, "Generate"},
                   {form->Button4, "Test"}};
    for (const auto& b : buttons) {
        EXPECT_EQ(b.button->text(), QString::fromLatin1(b.caption));
        EXPECT_EQ(QAccessible::queryAccessibleInterface(b.button)->text(QAccessible::Name),
                  QString::fromLatin1(b.caption));
    }
    // The texts the subject's teachers asked for, word for word.
    EXPECT_EQ(form->S1_11->toolTip(),
              QStringLiteral("Class 1 covariance matrix, row 1, column 1: the variance of x"));
    for (const QLineEdit* unread : {form->S1_21, form->S2_21}) {
        EXPECT_TRUE(unread->toolTip().endsWith(
            QStringLiteral("Read by no command: the matrix is symmetric, row 1 column 2 is used")));
    }
}

TEST_F(ControlHelpTest, EveryInputOnEveryPageHasATooltipAndADescription) {
    std::set<QString> found;
    for (const QWidget* widget : inputsOnThePages()) {
        const Exclusion* excluded = nullptr;
        for (const Exclusion& exclusion : Exclusions) {
            if (exclusion.covers(widget)) {
                excluded = &exclusion;
            }
        }
        if (excluded != nullptr) {
            EXPECT_TRUE(!excluded->parentExplains || !widget->parentWidget()->toolTip().isEmpty())
                << describeWidget(widget) << " is " << excluded->what
                << ", but what it belongs to says nothing";
            continue;
        }
        found.insert(widget->objectName());
        EXPECT_FALSE(widget->toolTip().isEmpty()) << describeWidget(widget) << " has no tool tip";
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(const_cast<QWidget*>(widget));
        ASSERT_NE(accessible, nullptr) << describeWidget(widget);
        EXPECT_FALSE(accessible->text(QAccessible::Description).isEmpty())
            << describeWidget(widget) << " has no accessible description";
    }
    // The walk reaches every control of the table and the Theory page's tables.
    for (const control_help::Entry& entry : form1_help::entries()) {
        EXPECT_EQ(found.count(QString::fromLatin1(entry.name)), 1U) << entry.name;
    }
    for (const char* table : {"TwoClassTable", "GeneratorTable"}) {
        EXPECT_EQ(found.count(QString::fromLatin1(table)), 1U) << table;
    }
}

TEST_F(ControlHelpTest, TheTheoryTablesSayWhatTheyShowAndHowToCopy) {
    for (const FigureTable* table :
         {form->TabSheet4->twoClassTable(), form->TabSheet4->generatorTable()}) {
        EXPECT_TRUE(table->toolTip().contains(QStringLiteral("Ctrl+C")))
            << table->objectName().toStdString();
        EXPECT_EQ(table->accessibleDescription(), table->toolTip());
        EXPECT_FALSE(table->accessibleName().isEmpty());
    }
    EXPECT_TRUE(form->TabSheet4->twoClassTable()->toolTip().startsWith(
        QStringLiteral("Error rates of the last completed page-2 Generate")));
}

} // namespace
