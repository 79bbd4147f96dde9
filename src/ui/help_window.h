#pragma once

#include <QWidget>

class QKeyEvent;

namespace trovana {

// The help window of the main window: the keys and inputs of the picture,
// "Imaging rules", in a fixed-pitch font. Not modal; Esc closes it.
class TForm2 : public QWidget {
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);

    // The lines of the help text, exactly as shown.
    static QStringList helpLines();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace trovana
