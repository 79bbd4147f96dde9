/*
 * Loads the windows' icon from a PNG in the compiled-in resources.
 */
#include "ui/program_icon.h"

namespace trovana {

QIcon programIcon()
{
    return QIcon(QStringLiteral(":/icons/trovana.png"));
}

}  // namespace trovana
