#include "ui/message_box_reporter.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

namespace trovana {

MessageBoxReporter::MessageBoxReporter(QWidget* parent)
    : m_parent(parent)
{
}

void MessageBoxReporter::showMessage(Caption caption, std::string_view text)
{
    const QString title = QString::fromUtf8(captionText(caption).data(), captionText(caption).size());
    // "\r" in a message breaks the line, as the program's texts expect.
    QString body = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    body.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(caption == Caption::Error     ? QMessageBox::Critical
                        : caption == Caption::Warning ? QMessageBox::Warning
                                                      : QMessageBox::Information,
                    title, body, QMessageBox::Ok, owner());
    box.exec();
}

QWidget* MessageBoxReporter::owner() const
{
    // A message belongs to the window whose input caused it: closing the
    // box gives the activation, and with it the focus, back to that window
    // (a dialog beside the main window), not to the main window.
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return m_parent;
}

void MessageBoxReporter::handleRequest(const Request& request)
{
    if (m_requestHandler)
        m_requestHandler(request);
}

}  // namespace trovana
