#pragma once

// The program's icon, a gear pair: the same picture as the one installed
// for the desktop's menu, compiled into the program for its windows.

#include <QIcon>

namespace trovana {

QIcon programIcon();

}  // namespace trovana
