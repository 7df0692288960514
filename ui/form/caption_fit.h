// Captions that fit the form in whatever face this machine has. The form was drawn for a face
// of MS Sans Serif's widths; a wider fallback (DejaVu Sans) at the same size runs a unit into
// the next row's label ("pF Ltrap =") or under a neighbour's opaque ground.
#pragma once

#include "ui/form/form_fonts.h"

namespace halvern::ui::form {

// Visible space: at least this many blank pixel columns between the inked text of two labels
// on one row.
inline constexpr int caption_gap_pixels = 2;

// What a panel's title and a button's caption need beside their text (frame and bevel).
inline constexpr int panel_title_margin = 16;
inline constexpr int button_margin = 8;

// The designed fonts at the largest pixel sizes, at most their designed ones, at which every
// caption lies inside its box, clear of any neighbour drawn over it and with visible space to
// the labels beside it; the large headings and the bold captions each as large as they can
// be; and the fields' regular font at the largest size, at most its designed one, whose lines
// fit the fields' height. With a face of the designed widths nothing changes.
Fonts fit_captions(Fonts designed);

} // namespace halvern::ui::form
