#pragma once

// A box that draws itself into an off-screen image of its own size on
// every paint and copies it to the screen in one step: the preview strip,
// the line-type samples, the colour samples.

#include <QImage>
#include <QWidget>

#include <functional>

namespace trovana {

// A box that shows an image its owner draws on each paint.
class ImageBox : public QWidget {
    Q_OBJECT

public:
    using Drawing = std::function<void(QImage&)>;

    ImageBox(Drawing drawing, QWidget* parent = nullptr);

    // What the box shows now: its image drawn again.
    const QImage& render();
    const QImage& image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Drawing m_drawing;
    QImage m_image;
};

}  // namespace trovana
