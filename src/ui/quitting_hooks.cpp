/*
 * Ends the program by asking Qt's event loop to quit.
 */
#include "ui/quitting_hooks.h"

#include <QApplication>

namespace trovana {

void QuittingHooks::terminate()
{
    QApplication::quit();
}

}  // namespace trovana
