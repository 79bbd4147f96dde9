/*
 * Builds one icon from the picture in each folder under the resource path :/icons.
 */
#include "ui/program_icon.h"

#include <QDirIterator>

namespace trovana {

QIcon programIcon()
{
    QIcon icon;
    QDirIterator sizes(QStringLiteral(":/icons"));
    while (sizes.hasNext())
        icon.addFile(sizes.next() + QStringLiteral("/apps/trovana.png"));
    return icon;
}

}  // namespace trovana
