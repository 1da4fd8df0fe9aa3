#pragma once
// What a graph window does with the mouse and the keys. The window only
// forwards the events of its picture and of itself here; the read-outs, the
// rubber band, the click actions, the keys and the right-click options fill
// the handlers in, and the window fills in what it serves them.
#include <cstdint>
#include <functional>

namespace graphwin {

struct WindowEvents {
    // Events of the picture Image1 of graph window `inst` (0 the default
    // window, 1..16 the graphs): button and shift as the run time codes them
    // (1 left, 2 right, 4 middle; 1 shift, 2 ctrl, 4 alt), x and y in the
    // picture's pixels.
    std::function<void(int16_t inst, int16_t button, int16_t shift, float x, float y)> imagedown, imagemove,
        imageup;
    std::function<void(int16_t inst)> imageclick;
    // The picture's KeyPress (image_keypress) and the window's own
    // (generic_keypress); the code is passed by reference as the run time does.
    std::function<void(int16_t inst, int16_t&key)> imagekeypress, generickeypress;
    // Served by the window: the curve-title list of the default window
    // (Dessin1_Click) and the end of a window's display (docout).
    std::function<void()> curvelist;
    std::function<void(int16_t inst)> docout;
};

WindowEvents& windowevents();

} // namespace graphwin
