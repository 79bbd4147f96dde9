#pragma once

#include <QStringList>
#include <QWidget>

class QBoxLayout;
class QKeyEvent;

namespace trovana {

// A help window of fixed text: a bold heading over the lines in a
// fixed-pitch font, read-only. Not modal; Esc closes it wherever the focus
// is inside it.
class TextHelpWindow : public QWidget {
    Q_OBJECT

public:
    TextHelpWindow(QWidget* parent, Qt::WindowFlags flags, const QString& heading, const QStringList& lines);

protected:
    QBoxLayout* textLayout() const { return m_layout; }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QBoxLayout* m_layout = nullptr;
};

}  // namespace trovana
