#pragma once

#include "chart/editor/editor_context.h"
#include "chart/editor/loading_guard.h"
#include "chart/tchart.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>

#include <initializer_list>
#include <utility>

// One page of the chart editor. It builds its controls, fills them from the chart in load(),
// and writes every change of a control into the chart at once.
class EditorPage : public QWidget {
    Q_OBJECT
public:
    EditorPage(TChart& chart, const EditorContext& context, const char* name)
        : chart_(chart)
        , context_(context) {
        setObjectName(QString::fromLatin1(name));
    }

    // Fills the controls from the chart.
    virtual void load() = 0;

protected:
    // Runs the change unless the controls are being loaded.
    template <typename Apply> auto whenEdited(Apply apply) {
        return [this, apply](auto&&... args) {
            if (!loading_.active()) {
                apply(std::forward<decltype(args)>(args)...);
            }
        };
    }

    // Writes a control's new value into one member of the chart's settings.
    template <typename Value> auto toSettings(Value ChartSettings::*member) {
        return whenEdited([this, member](const Value& value) {
            chart_.updateSettings([member, &value](ChartSettings& s) { s.*member = value; });
        });
    }
    // The same for a combo box whose items carry the values (editor_widgets::enumCombo).
    template <typename Enum> auto toSettings(Enum ChartSettings::*member, const QComboBox* combo);

    TChart& chart_;
    const EditorContext& context_;
    LoadingFlag loading_;
};

// Small builders for named controls: tests and accessibility tools find them by name.
namespace editor_widgets {

template <typename Widget> Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

inline QPushButton* button(const char* text, const char* name) {
    return named(new QPushButton(QString::fromUtf8(text)), name);
}

inline QCheckBox* checkBox(const char* text, const char* name) {
    return named(new QCheckBox(QString::fromUtf8(text)), name);
}

inline QSpinBox* spinBox(int minimum, int maximum, const char* name) {
    auto* spin = named(new QSpinBox, name);
    spin->setRange(minimum, maximum);
    return spin;
}

// A combo box whose items carry the enum values they stand for.
template <typename Enum>
QComboBox* enumCombo(std::initializer_list<std::pair<const char*, Enum>> items, const char* name) {
    auto* combo = named(new QComboBox, name);
    for (const auto& [text, value] : items) {
        combo->addItem(QString::fromUtf8(text), static_cast<int>(value));
    }
    return combo;
}

template <typename Enum> Enum currentEnum(const QComboBox* combo) {
    return static_cast<Enum>(combo->currentData().toInt());
}

template <typename Enum> void selectEnum(QComboBox* combo, Enum value) {
    combo->setCurrentIndex(std::max(0, combo->findData(static_cast<int>(value))));
}

} // namespace editor_widgets

template <typename Enum>
auto EditorPage::toSettings(Enum ChartSettings::*member, const QComboBox* combo) {
    return whenEdited([this, member, combo](int) {
        const Enum value = editor_widgets::currentEnum<Enum>(combo);
        chart_.updateSettings([member, value](ChartSettings& s) { s.*member = value; });
    });
}
