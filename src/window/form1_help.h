#pragma once

#include "widgets/control_help.h"

#include <span>

// What each input of pages 1 and 2 is, in the subject's words, by the controls' object names in
// the stored layout (form1.ui); the Theory page's controls carry their own help.
namespace form1_help {

std::span<const control_help::Entry> entries();

} // namespace form1_help
