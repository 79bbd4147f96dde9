/*
 * Lays out a heading over a read-only text box and closes the window on Esc. The key is caught in
 * two places, by an event filter on the text box and by the window's own key handler.
 */
#include "ui/text_help_window.h"

#include <QFont>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace trovana {

TextHelpWindow::TextHelpWindow(QWidget* parent, Qt::WindowFlags flags, const QString& heading,
                               const QStringList& lines)
    : QWidget(parent, flags)
{
    setWindowTitle(QStringLiteral("Help"));

    auto* title = new QLabel(heading, this);
    title->setObjectName("Label1");
    QFont headingFont(QStringLiteral("Liberation Sans"));
    headingFont.setPixelSize(16);
    headingFont.setBold(true);
    title->setFont(headingFont);

    auto* text = new QPlainTextEdit(this);
    text->setObjectName("Memo1");
    text->setReadOnly(true);
    // Lines are not folded, so text aligned in columns stays aligned; long lines scroll sideways.
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The families are tried in order, ending with the system's own fixed-pitch font.
    fixed.setFamilies({QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono"), fixed.family()});
    fixed.setStyleHint(QFont::Monospace);
    fixed.setPixelSize(13);
    text->setFont(fixed);
    text->setPlainText(lines.join(QLatin1Char('\n')));
    text->installEventFilter(this);

    m_layout = new QVBoxLayout(this);
    m_layout->addWidget(title);
    m_layout->addWidget(text);
}

// Returning true keeps the Esc press from the text box; other events go on to it.
bool TextHelpWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Serves Esc when the key reaches the window itself rather than the text box.
void TextHelpWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace trovana
