#pragma once

// What every drawing operation of the picture works with: the painter on
// the off-screen picture, the element styles and the view that maps the
// gears' millimetres to pixels.

#include "picture/element_styles.h"
#include "picture/view_state.h"

class QPainter;

namespace trovana {

struct Canvas {
    QPainter& painter;
    const Appearance& appearance;
    const ViewState& view;

    bool drawn(Element e) const { return appearance.drawn(e); }
    void pen(Element e) const { setElementPen(painter, appearance, e); }
};

}  // namespace trovana
