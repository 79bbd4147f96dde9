#pragma once

// The main window's paint box: an off-screen picture of exactly its own
// size, recomposed on every paint and copied to the screen in one step.
// Repaint requests do not erase the box first, so dragging, zooming and
// turning do not flicker.

#include <QImage>
#include <QWidget>

#include <functional>

namespace trovana {

// The main window's picture box, recomposed by its composer on every paint.
class PaintBox : public QWidget {
    Q_OBJECT

public:
    explicit PaintBox(QWidget* parent = nullptr);

    // Draws the whole picture into the bitmap; called on every paint.
    void setComposer(std::function<void(QImage&)> composer) { m_composer = std::move(composer); }

    // The repaint request: the window system paints without erasing.
    void requestRepaint() { update(); }

    // Brings the bitmap up to date without showing it (for export).
    const QImage& renderPicture();

    const QImage& bitmap() const { return m_bitmap; }

signals:
    void mousePressed(QMouseEvent* event);
    void mouseMoved(QMouseEvent* event);
    void mouseReleased(QMouseEvent* event);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override { emit mousePressed(event); }
    void mouseMoveEvent(QMouseEvent* event) override { emit mouseMoved(event); }
    void mouseReleaseEvent(QMouseEvent* event) override { emit mouseReleased(event); }

private:
    void newBitmap();

    std::function<void(QImage&)> m_composer;
    QImage m_bitmap;
};

}  // namespace trovana
