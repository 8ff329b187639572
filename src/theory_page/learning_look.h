#pragma once

#include "learning/estimated_rules.h"
#include "theory/figure.h"
#include "theory_page/theory_widgets.h"
#include "widgets/series_colors.h"

#include <QColor>
#include <QString>

#include <array>
#include <cstddef>
#include <string_view>

// What the Learning tab's table, check boxes and curves share of a rule: its colour and name;
// and how its lines and the floor's label write a risk.
namespace learning_look {

inline constexpr std::size_t RuleCount = theory::EstimatedRuleKinds.size();

// The rows' colours, by rule in the order of EstimatedRuleKinds. Each keeps a contrast of 3:1
// with a white plot (the light orange of the other charts has 2.5:1, too little for a curve
// read from the back of a room); on a dark plot the chart lightens them to 3:1.
inline const std::array<QColor, RuleCount> RuleColors = {
    series_colors::Blue, series_colors::DarkOrange, series_colors::Teal, series_colors::Magenta};

// A risk in percent with three significant digits, the way a person says it: 0.012674 gives
// "1.27 %", 0.137 "13.7 %", 0.5 "50 %"; or why it is undefined.
inline QString riskText(const theory::Figure& risk, const QString& separator) {
    if (!risk.defined()) {
        return theory_widgets::undefinedText(risk.reason());
    }
    return QString::number(risk.value() * 100, 'g', 3).replace(QLatin1Char('.'), separator) +
           QStringLiteral(" %");
}

inline QString ruleName(theory::RuleKind kind) {
    const std::string_view name = theory::rule_name(kind);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

} // namespace learning_look
