/*
 * Gives a help window its text, title, frame and size, and leaves the rest to TextHelpWindow. The
 * constructor hands the finished list of lines to the base class, then adjusts the layout obtained
 * from it and fixes the outer size. The lines come from a static function, so the text can also be
 * read without creating a window.
 */
#include "ui/backlash_help_window.h"

#include <QBoxLayout>

namespace trovana {

// helpLines runs before the base class is constructed, which works only because it is static and
// touches no member. Qt::Window keeps this a separate top-level window even when it has a parent.
// The hints ask for a title, a close box and a minimize box, but no maximize box.
BacklashHelpWindow::BacklashHelpWindow(QWidget* parent)
    : TextHelpWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint, QStringLiteral("Backlash input"), helpLines())
{
    // The object name is never displayed; it is the key for findChild and for style sheet
    // selectors, so renaming it breaks lookups by that name.
    setObjectName("TForm7");
    // Narrow margins: the longest line of the text fits the window's width.
    textLayout()->setContentsMargins(4, 6, 4, 4);
    // Minimum and maximum size become equal, so a longer text cannot stretch the window. With the
    // margins above, at most 689 by 614 pixels are left for the contents, to be shared by 46
    // lines.
    setFixedSize(697, 624);
}

// Each entry is one line of the window, with its break and its indent of leading spaces set by
// hand. An empty QString gives a blank line.
QStringList BacklashHelpWindow::helpLines()
{
    // The text refers to things on screen, such as the upper right corner of the dialog and the
    // green strip beside x1 and x2. If those move or change, these sentences have to follow.
    return {
        QStringLiteral("In this window it is possible to choose the method using which"),
        QStringLiteral("the demanded backlash will be created."),
        QStringLiteral("There are three possible ways -"),
        QString(),
        QStringLiteral("1)   Direct input of backlash - teeth weakening"),
        QStringLiteral("2)   Backlash by an extra Addendum Modification Coefficient (AMC)"),
        QStringLiteral("3)   Backlash by wheels shifting"),
        QString(),
        QStringLiteral("1) Direct input of backlash - after this method is chosen there is necessary"),
        QStringLiteral("   to decide by which way will be weakening of teeth done. Meshing parameters"),
        QStringLiteral("   are not changing. When backlash is created using regrinding (after previous"),
        QStringLiteral("   manufacturing) gears with protuberance or chamfered tips, meshing parameters"),
        QStringLiteral("   will be changed (involute is lenghtened). The notch will appear at the root"),
        QStringLiteral("   (it need not create for protuberance gear)."),
        QStringLiteral("   Three possible ways are available -"),
        QString(),
        QStringLiteral("   a) weaken both wheels same - engaged backlash will be created by teeth weakening"),
        QStringLiteral("      of both pinion and wheel in this case half-and-half."),
        QStringLiteral("   b) weaken only pinion - whole backlash will be created by teeth weakening of"),
        QStringLiteral("      the pinion only."),
        QStringLiteral("   c) weaken only wheel - whole backlash will be created by teeth weakening of"),
        QStringLiteral("      the wheel only."),
        QString(),
        QStringLiteral("2) Backlash by extra AMC - the internal calculation is doing in this case. This"),
        QStringLiteral("   calculation solves a relation between the necessary AMC xsuma and the"),
        QStringLiteral("   backlash jn. These both inputs are possible arbitrarily changed. The size of"),
        QStringLiteral("   the AMC xsuma for gearing with backlash is of course smaller then for zero"),
        QStringLiteral("   backlash gearing. It is important that original zero backlash parameters like"),
        QStringLiteral("   the working transverse pressure angle alfawt and the working centre distance 'a'"),
        QStringLiteral("   are not changing."),
        QString(),
        QStringLiteral("3) Backlash by wheels shifting - the internal calculation is making too in this"),
        QStringLiteral("   case. This calculation solves a relation between the new working centre distance."),
        QStringLiteral("   (after shifting) and demanded backlash jn. These both inputs are possible"),
        QStringLiteral("   arbitrarily changed. Original value of 'a' and alfawt will grow up of course."),
        QStringLiteral("   The original zero backlash working centre distance is showed in the upper right"),
        QStringLiteral("   corner of the window."),
        QString(),
        QStringLiteral("Note - when methods 2) or 3) are using, tip clearances caP1,2 will grow up."),
        QStringLiteral("       So there is a possibility for the next useful increasing of gearing"),
        QStringLiteral("       tip diameters (with regard to the used tool)."),
        QStringLiteral("       When method 2) or 3) is chosen the sum of AMC is constant and single"),
        QStringLiteral("       AMC x1 or x2 will be calculated to this sum when one is changed."),
        QStringLiteral("       This situation is marked with the green strip beside x1 and x2 inputs."),
        QString(),
        QString(),
    };
}

}  // namespace trovana
