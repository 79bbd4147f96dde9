#pragma once

#include <QCursor>

namespace trovana {

// The cross-hair cursor over the picture: a thin white cross, 20 by 20
// pixels, with its hot spot at the crossing.
QCursor crossHairCursor();

}  // namespace trovana
