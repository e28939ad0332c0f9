// The font of the windows' captions. Every place and size is fixed in twips,
// drawn up for a narrow 8-point face; with a wider face the captions would
// be clipped, so the size steps down until every caption fits its place.
#pragma once

#include <QFont>

class QLabel;
class QWidget;

namespace halvorn::ui {

inline constexpr double CaptionPointSize = 8.25;
inline constexpr double SmallestCaptionPointSize = 7;
// The step by which a caption's size goes down until it fits.
inline constexpr double CaptionPointStep = 0.25;

// The first installed of a few narrow sans-serif faces, at `pointSize`.
QFont CaptionFont(double pointSize);

// Marks a label that keeps the size of its text when the font changes.
void SizeToText(QLabel* label);

// Whether every caption under `window` is drawn whole: labels end before the
// control they name, button and box captions fit their buttons, drop-down
// items fit the field (a FittingComboBox fits them itself).
bool CaptionsFit(const QWidget* window);

// Gives `window` the largest caption font, down to the smallest size, at
// which every caption fits.
void FitCaptionFont(QWidget* window);

} // namespace halvorn::ui
