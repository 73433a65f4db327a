#ifndef LABELLEDPILL_H
#define LABELLEDPILL_H

#include "canvas.h"

#include <string>

// Pill-shaped push buttons with their labels in block letters, the way the front end's text
// buttons look: a shadow, a body, a shine and an outline.
namespace labelledpill {

// The outline's colour, and the least gap between a label's letters (with their shadow) and
// the outline.
Rgba outlineColour();
constexpr int LABEL_GAP = 3;

// The main menu's "Play" button; with an empty label, the pill alone.
Canvas playPill(const std::string& label = "Play");
// The level selection's button to its bonus levels, its label broken into two lines.
Canvas bonusLevelsPill(const std::string& label);

} // namespace labelledpill

#endif
