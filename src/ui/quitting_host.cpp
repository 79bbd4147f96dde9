/*
 * Ends the application's event loop when the forms ask to terminate.
 */
#include "ui/quitting_host.h"

#include <QApplication>

namespace trovana {

void QuittingHost::terminate() { QApplication::quit(); }

}  // namespace trovana
