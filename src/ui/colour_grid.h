#pragma once

// The grid of the 16 standard colours, four by four, in the order black,
// maroon, green, olive / navy, purple, teal, silver / grey, red, lime,
// yellow / blue, fuchsia, aqua, white. A click chooses a cell; the chosen
// cell is framed.

#include <QWidget>

#include <optional>

namespace trovana {

// The grid of the 16 standard colours of the colouring window and the
// chooser; a click chooses a cell.
class ColourGrid : public QWidget {
    Q_OBJECT

public:
    static constexpr int kColumns = 4;
    static constexpr int kCellSize = 24;

    explicit ColourGrid(QWidget* parent = nullptr);

    // Frames a cell, or none; emits nothing.
    void select(std::optional<int> cell);
    std::optional<int> selected() const { return m_selected; }

    // The cell's rectangle in the grid.
    static QRect cellRect(int cell);

signals:
    void cellChosen(int cell);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::optional<int> m_selected;
};

}  // namespace trovana
