// The two small pictures of the panes' fold buttons, drawn from their rows.
#pragma once

#include <QIcon>
#include <QPixmap>

#include <array>

namespace halvorn::ui {

inline constexpr int PictureWidth = 9;
inline constexpr int PictureHeight = 7;

// Black pixels per row, top to bottom; each row is centred.
using PictureRows = std::array<int, PictureHeight>;

// Two triangles pointing towards each other.
inline constexpr PictureRows MinimizeRows{9, 5, 1, 0, 1, 5, 9};
// Two triangles pointing away from each other.
inline constexpr PictureRows ExpandRows{1, 5, 9, 0, 9, 5, 1};

// Black on a transparent background.
QPixmap RowPicture(const PictureRows& rows);

// The program icon, concentric rings, at the sizes it is drawn in.
QIcon ProgramIcon();

} // namespace halvorn::ui
