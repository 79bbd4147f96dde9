/*
 * Paints the standard colours as square cells and turns clicks and arrow keys into a chosen cell
 * index. Painting and hit testing both take their squares from cellRect, so they always agree.
 */
#include "ui/colour_grid.h"

#include "forms/appearance_styles.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace trovana {

namespace {

constexpr int kRows = kStandardColourCount / ColourGrid::kColumns;

}  // namespace

ColourGrid::ColourGrid(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(kColumns * kCellSize + 1, kRows * kCellSize + 1);
    setFocusPolicy(Qt::StrongFocus);
}

QRect ColourGrid::cellRect(int cell)
{
    // Cells are numbered row by row: cell 6 is column 2 of row 1, with its corner at (48, 24).
    return QRect((cell % kColumns) * kCellSize, (cell / kColumns) * kCellSize, kCellSize, kCellSize);
}

void ColourGrid::select(std::optional<int> cell)
{
    // An index out of range clears the selection, so no frame is painted outside the grid.
    if (cell && (*cell < 0 || *cell >= kStandardColourCount))
        cell.reset();
    m_selected = cell;
    update();
}

void ColourGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const auto& colours = standardColours();
    for (int cell = 0; cell < kStandardColourCount; ++cell) {
        // The margin of 2 pixels leaves room for the frame of the chosen cell.
        const QRect r = cellRect(cell).adjusted(2, 2, -2, -2);
        painter.fillRect(r, QColor(colours[cell].red, colours[cell].green, colours[cell].blue));
        painter.setPen(QColor(128, 128, 128));
        painter.drawRect(r.adjusted(0, 0, -1, -1));
    }
    if (m_selected) {
        const QRect r = cellRect(*m_selected);
        painter.setPen(QPen(palette().color(QPalette::WindowText), 2));
        painter.drawRect(r.adjusted(1, 1, -1, -1));
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void ColourGrid::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    for (int cell = 0; cell < kStandardColourCount; ++cell) {
        if (cellRect(cell).contains(at)) {
            select(cell);
            emit cellChosen(cell);
            return;
        }
    }
}

void ColourGrid::keyPressEvent(QKeyEvent* event)
{
    // With nothing selected the keys start from cell 0, so Right chooses cell 1.
    int cell = m_selected.value_or(0);
    switch (event->key()) {
    // Adding the count first keeps the remainder from going negative: Left from cell 0 gives 15 %
    // 16, the last cell.
    case Qt::Key_Left: cell = (cell + kStandardColourCount - 1) % kStandardColourCount; break;
    case Qt::Key_Right: cell = (cell + 1) % kStandardColourCount; break;
    case Qt::Key_Up: cell = (cell + kStandardColourCount - kColumns) % kStandardColourCount; break;
    case Qt::Key_Down: cell = (cell + kColumns) % kStandardColourCount; break;
    default: QWidget::keyPressEvent(event); return;
    }
    select(cell);
    emit cellChosen(cell);
}

}  // namespace trovana
