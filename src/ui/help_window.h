#pragma once

#include <QWidget>

class QKeyEvent;

namespace trovana {

// The help window of the main window: the keys and inputs of the picture,
// "Imaging rules", in a fixed-pitch font. Not modal; Esc closes it.
class HelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // The lines of the help text, exactly as shown.
    static QStringList helpLines();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace trovana
