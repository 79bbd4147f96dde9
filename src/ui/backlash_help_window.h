#pragma once

#include <QWidget>

class QKeyEvent;

namespace trovana {

// The help window of the backlash dialog: how each of the three methods
// makes the backlash, "Backlash input", in a fixed-pitch font. Not modal;
// Esc closes it.
class BacklashHelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit BacklashHelpWindow(QWidget* parent = nullptr);

    // The lines of the help text, exactly as shown.
    static QStringList helpLines();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace trovana
