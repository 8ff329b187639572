#pragma once

#include <QColor>

// What the Decisions tab draws on the charts of the Two classes tab and on its own, in colours
// apart from the classes' red and lime, the true boundary's violet and the Learning tab's
// estimated rules.
namespace decisions_look {

// The minimum-risk rule: its boundary on the model chart and its risk line on the risk chart,
// in the black of "this model"'s marker.
inline const QColor MinimumRisk(0, 0, 0);
// The Neyman-Pearson rule: its boundary and its point on the ROC curve.
inline const QColor NeymanPearson(160, 82, 45);
// The minimax risk line.
inline const QColor Minimax(0, 139, 139);
// The reject region: its two edges, and a grey that covers the class regions' tints.
inline const QColor RejectEdge(96, 96, 96);
inline const QColor RejectFill(96, 96, 96, 80);
// Chow's curve and its marked reject cost.
inline const QColor Chow(128, 0, 255);

} // namespace decisions_look
