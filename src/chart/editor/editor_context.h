#pragma once

#include "chart/chart_dialogs.h"

// The dialogs the chart editor opens and the way it reports errors: those of the chart layer,
// which the chart's context menu opens too.
using EditorContext = ChartDialogs;
