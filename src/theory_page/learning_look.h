#pragma once

#include "learning/estimated_rules.h"
#include "widgets/series_colors.h"

#include <QColor>
#include <QString>

#include <array>
#include <cstddef>
#include <string_view>

// What the Learning tab's table, check boxes and curves share of a rule: its colour and name.
namespace learning_look {

inline constexpr std::size_t RuleCount = theory::EstimatedRuleKinds.size();

// The rows' colours, by rule in the order of EstimatedRuleKinds.
inline const std::array<QColor, RuleCount> RuleColors = {
    series_colors::Blue, series_colors::Orange, series_colors::Teal, series_colors::Magenta};

inline QString ruleName(theory::RuleKind kind) {
    const std::string_view name = theory::rule_name(kind);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

} // namespace learning_look
