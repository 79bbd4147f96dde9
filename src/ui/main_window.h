#pragma once

#include "model/gear_pair_state.h"
#include "ui/message_box_reporter.h"

#include <QWidget>

class QPushButton;

namespace trovana {

// The main window: the 21 inputs of the pair, the picture and the result
// labels. Its class and control names are those the program has always had.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    // Outer size of the window at start and its minimum.
    static constexpr int kOuterWidth = 813;
    static constexpr int kOuterHeight = 634;

    TForm1(GearPairState& state, Reporter* reporter = nullptr, QWidget* parent = nullptr);

    GearPairState& state() { return m_state; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Button1Click();

    GearPairState& m_state;
    MessageBoxReporter m_ownReporter;
    Reporter& m_reporter;
    QPushButton* m_button1 = nullptr;
    bool m_placed = false;
};

}  // namespace trovana
