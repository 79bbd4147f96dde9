#include "ui/help_window.h"

#include <QFont>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace trovana {

HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName("TForm2");
    setWindowTitle(QStringLiteral("Help"));

    auto* heading = new QLabel(QStringLiteral("Imaging rules"), this);
    heading->setObjectName("Label1");
    QFont headingFont(QStringLiteral("Liberation Sans"));
    headingFont.setPixelSize(16);
    headingFont.setBold(true);
    heading->setFont(headingFont);

    auto* text = new QPlainTextEdit(this);
    text->setObjectName("Memo1");
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setFamilies({QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono"), fixed.family()});
    fixed.setStyleHint(QFont::Monospace);
    fixed.setPixelSize(13);
    text->setFont(fixed);
    text->setPlainText(helpLines().join(QLatin1Char('\n')));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(text);
    resize(330, 520);
}

QStringList HelpWindow::helpLines()
{
    return {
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
        QStringLiteral(" "),
    };
}

void HelpWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace trovana
