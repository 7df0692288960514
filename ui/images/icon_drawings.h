// Written by scripts/make-icon.py from its pixel drawings; remake it with the script rather than
// editing it. The sizes the program gives its window: Windows asks for 16 to 32 pixels for a
// title bar (16 at 100 % to 32 at 200 %), 32 to 64 for the task bar, 256 for Explorer.
#pragma once
// clang-format off

#include <array>
#include <cstdint>
#include <string_view>

namespace halvern::ui::icon_drawings {

// What a letter paints; '.' is outside the drawing and stays transparent.
struct Colour {
    // Compared exactly, case included, and the first match wins, so each letter should stand in
    // the table once.
    char letter;
    // There is no alpha here: a letter found in the table always paints an opaque pixel.
    std::uint8_t red, green, blue;
};
// '.' has no entry on purpose: pixel_of gives a transparent pixel for any letter it does not find.
// A new letter used in a drawing therefore needs its entry here, and the array's count raised, or
// it leaves holes in the icon.
inline constexpr std::array<Colour, 5> colours{{
    {'K', 0, 0, 0},
    {'a', 0, 128, 255},
    {'b', 0, 0, 255},
    {'g', 196, 196, 196},
    {'s', 128, 128, 128},
}};

// The drawings, each a square of rows of letters.
inline constexpr std::string_view drawn_16 =
    "KKKKKKKKKKKKK..."
    "KgggggggggggK..."
    "KggggagaggggKss."
    "KgbgagagagbgKss."
    "KbbbaaaaabbbKss."
    "KgbgagggagbgKss."
    "KggaaagaaaggKss."
    "KgggggggggggKss."
    "KggaaagaaaggKss."
    "KgggagggagggKss."
    "KggaaagaaaggKss."
    "KgggagggagggKss."
    "KKKKKKKKKKKKKss."
    "..sssssssssssss."
    "..sssssssssssss."
    "................";

// The compiler joins the quoted rows into one string of 20 * 20 = 400 letters with no line breaks,
// so a row is found by counting alone: row 4, from 0, starts at letter 80. One letter too many or
// too few shifts every row below it. This drawing also serves size 40, doubled.
inline constexpr std::string_view drawn_20 =
    "KKKKKKKKKKKKKKKKK..."
    "KgggggggggggggggK..."
    "KgggggagagagggggKss."
    "KgbggagagagaggbgKss."
    "KbbbbaaaaaaabbbbKss."
    "KgbggagggggaggbgKss."
    "KggggagggggaggggKss."
    "KggaaaaagaaaaaggKss."
    "KgggggggggggggggKss."
    "KggaaaaagaaaaaggKss."
    "KggggagggggaggggKss."
    "KggaaaaagaaaaaggKss."
    "KgggggggggggggggKss."
    "KgggaaagggaaagggKss."
    "KgggggggggggggggKss."
    "KggggagggggaggggKss."
    "KKKKKKKKKKKKKKKKKss."
    "..sssssssssssssssss."
    "..sssssssssssssssss."
    "....................";

// The frame is 21 pixels square, and its shadow lies two pixels right and down, which leaves the
// last row and column empty. Size 48 is this drawing doubled, so a change here shows in both.
inline constexpr std::string_view drawn_24 =
    "KKKKKKKKKKKKKKKKKKKKK..."
    "KgggggggggggggggggggK..."
    "KgggggggggggggggggggKss."
    "KggggggagagagaggggggKss."
    "KggbggagagagagaggbggKss."
    "KggbggagagagagaggbggKss."
    "KbbbbbaaaaaaaaabbbbbKss."
    "KggbggagggggggaggbggKss."
    "KggbggagggggggaggbggKss."
    "KgggaaaaagggaaaaagggKss."
    "KgggggggggggggggggggKss."
    "KgggaaaaagggaaaaagggKss."
    "KgggggagggggggagggggKss."
    "KgggggagggggggagggggKss."
    "KgggaaaaagggaaaaagggKss."
    "KgggggggggggggggggggKss."
    "KggggaaagggggaaaggggKss."
    "KgggggggggggggggggggKss."
    "KgggggagggggggagggggKss."
    "KgggggggggggggggggggKss."
    "KKKKKKKKKKKKKKKKKKKKKss."
    "..sssssssssssssssssssss."
    "..sssssssssssssssssssss."
    "........................";

// Used at its own size only; no larger entry in window_sizes is enlarged from it.
inline constexpr std::string_view drawn_28 =
    "KKKKKKKKKKKKKKKKKKKKKKKKK..."
    "KgggggggggggggggggggggggK..."
    "KgggggggggggggggggggggggKss."
    "KggggggggagagagaggggggggKss."
    "KggbggggagagagagaggggbggKss."
    "KggbggggagagagagaggggbggKss."
    "KbbbbbaaaaaaaaaaaaabbbbbKss."
    "KggbgggagggggggggagggbggKss."
    "KggbgggagggggggggagggbggKss."
    "KggggggagggggggggaggggggKss."
    "KggggggagggggggggaggggggKss."
    "KgggaaaaaaagggaaaaaaagggKss."
    "KgggggggggggggggggggggggKss."
    "KgggaaaaaaagggaaaaaaagggKss."
    "KggggggagggggggggaggggggKss."
    "KggggggagggggggggaggggggKss."
    "KgggaaaaaaagggaaaaaaagggKss."
    "KgggggggggggggggggggggggKss."
    "KggggaaaaagggggaaaaaggggKss."
    "KgggggggggggggggggggggggKss."
    "KgggggaaagggggggaaagggggKss."
    "KgggggggggggggggggggggggKss."
    "KggggggagggggggggaggggggKss."
    "KgggggggggggggggggggggggKss."
    "KKKKKKKKKKKKKKKKKKKKKKKKKss."
    "..sssssssssssssssssssssssss."
    "..sssssssssssssssssssssssss."
    "............................";

// Three sizes come from this one: 32 as drawn, 64 doubled and 256 enlarged eight times, where each
// letter becomes a block of 8 by 8 pixels. The shadow is three pixels wide here, against two in
// the smaller drawings, so the frame is 28 square and not 29.
inline constexpr std::string_view drawn_32 =
    "KKKKKKKKKKKKKKKKKKKKKKKKKKKK...."
    "KggggggggggggggggggggggggggK...."
    "KggggggggggggggggggggggggggK...."
    "KggggggggggggggggggggggggggKsss."
    "KggggggggggggggggggggggggggKsss."
    "KggggggggggagagagagggggggggKsss."
    "KggbggggggagagagagagggggbggKsss."
    "KggbggggggagagagagagggggbggKsss."
    "KbbbbbaaaaagagagagaaaabbbbbKsss."
    "KggbggggaggggggggggaggggbggKsss."
    "KggbggggaggggggggggaggggbggKsss."
    "KgggggggaggggggggggagggggggKsss."
    "KgggggggaggggggggggagggggggKsss."
    "KgggggggaggggggggggagggggggKsss."
    "KggggaaaaaaaggggaaaaaaaggggKsss."
    "KggggggggggggggggggggggggggKsss."
    "KggggaaaaaaaggggaaaaaaaggggKsss."
    "KgggggggaggggggggggagggggggKsss."
    "KgggggggaggggggggggagggggggKsss."
    "KgggggggaggggggggggagggggggKsss."
    "KgggggggaggggggggggagggggggKsss."
    "KggggaaaaaaaggggaaaaaaaggggKsss."
    "KggggggggggggggggggggggggggKsss."
    "KgggggaaaaaggggggaaaaagggggKsss."
    "KggggggggggggggggggggggggggKsss."
    "KggggggaaaggggggggaaaggggggKsss."
    "KggggggggggggggggggggggggggKsss."
    "KKKKKKKKKKKKKKKKKKKKKKKKKKKKsss."
    "...ssssssssssssssssssssssssssss."
    "...ssssssssssssssssssssssssssss."
    "...ssssssssssssssssssssssssssss."
    "................................";

// A size given to the window: the drawing of size / factor rows, each pixel enlarged factor times.
struct Drawing {
    // The side in pixels of the finished square image, not of the drawing.
    int size;
    // Must be at least 1 and divide size without remainder, since image_of divides by it to get
    // back to the drawing's rows and letters.
    int factor;
    // Holds (size / factor) squared letters: 48 / 2 = 24, so 576 for size 48. It is a view of the
    // constants above, which last as long as the program.
    std::string_view rows;
};
// Each size must be its factor times the side of the drawing named beside it, as in 40 = 2 * 20
// and 256 = 8 * 32. The count must follow the list as well: set too high, it would add entries of
// zeros, and image_of would divide by a factor of 0.
inline constexpr std::array<Drawing, 9> window_sizes{{
    Drawing{16, 1, drawn_16},
    Drawing{20, 1, drawn_20},
    Drawing{24, 1, drawn_24},
    Drawing{28, 1, drawn_28},
    Drawing{32, 1, drawn_32},
    Drawing{40, 2, drawn_20},
    Drawing{48, 2, drawn_24},
    Drawing{64, 2, drawn_32},
    Drawing{256, 8, drawn_32},
}};

} // namespace halvern::ui::icon_drawings
// clang-format on
