/*
 * Supplies the title, the text and the size of the main window's short help; showing the lines and
 * closing the window are left to TextHelpWindow. helpLines() is static, so the constructor can
 * call it while the base class is not yet built, and others can read the text without a window.
 */
#include "ui/help_window.h"

namespace trovana {

HelpWindow::HelpWindow(QWidget* parent)
    : TextHelpWindow(parent, Qt::Window, QStringLiteral("Imaging rules"), helpLines())
{
    setObjectName("TForm2");
    resize(330, 520);
}

QStringList HelpWindow::helpLines()
{
    // The runs of blanks line up the descriptions and keys in columns, which holds only in a
    // fixed-pitch font; a changed name needs its blanks counted again. Each empty QString is a
    // blank line between two groups.
    return {
        // The keys belong to a field while it has the focus.
        QStringLiteral("Click the diagram or press Zoom,"),
        QStringLiteral("then the keys below move it."),
        QStringLiteral("Diagram lost     - Home"),
        QString(),
        QStringLiteral("Diagram moving   - arrows,mouse"),
        QStringLiteral("Zoom in          - PgUp"),
        QStringLiteral("Zoom out         - PgDn"),
        QStringLiteral("Original size    - Home"),
        QStringLiteral("Left rotation    - L"),
        QStringLiteral("Right rotation   - R"),
        QStringLiteral("Rotation step    - Omega [°]"),
        QStringLiteral("caP1* - pinion tip clearance factor"),
        QStringLiteral("caP2* - wheel tip clearance factor"),
        QString(),
        QStringLiteral("Number of data points"),
        QStringLiteral("for fillet np      - Fillet pts"),
        QStringLiteral("(Protuberance involute np/8)"),
        QString(),
        QStringLiteral("Number of data points"),
        QStringLiteral("for involute n    - Invol.pts."),
        QStringLiteral("(Tip chamfer n/8)"),
        QString(),
        QStringLiteral("Number of teeth"),
        QStringLiteral("for drawing      - Pinion,Wheel"),
        QString(),
        QStringLiteral("jn - normal backlash, which is"),
        QStringLiteral("created by various methods. It is"),
        QStringLiteral("necessary to input a positive"),
        QStringLiteral("value of the backlash and to press"),
        QStringLiteral("Enter for opening of an input"),
        QStringLiteral("window."),
        QString(),
        QStringLiteral("F1 - the help book on the diagram"),
        QStringLiteral(" "),
    };
}

}  // namespace trovana
