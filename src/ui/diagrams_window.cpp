/*
 * Shows two diagrams side by side, each painted from a scene that its box makes for its current
 * size and keeps. The form delivers the data through showDiagrams, which stores them in members
 * that the make functions read when a scene is needed. A click on the contour diagram is turned
 * back into data coordinates and goes to the form as a chosen point.
 */
#include "ui/diagrams_window.h"

#include "forms/program_forms.h"
#include "ui/pixel_font.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace trovana {

DiagramBox::DiagramBox(QWidget* parent)
    : QWidget(parent)
{
    setMinimumSize(420, 320);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void DiagramBox::setMake(Make make)
{
    m_make = std::move(make);
    m_scene.reset();
    update();
}

// The scene is reused until setMake drops it or the size differs: a box widened from 420 to 500
// gets a new one at the next paint or click. The reference holds only until then.
const DiagramScene& DiagramBox::scene()
{
    if (!m_scene || m_scene->width != width() || m_scene->height != height())
        m_scene = m_make ? m_make(width(), height()) : DiagramScene{};
    return *m_scene;
}

void DiagramBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintScene(painter, scene());
}

void DiagramBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Uses the same scene as the painting, so the click is read at the scale on screen. A position
    // without data coordinates emits nothing.
    if (const std::optional<QPointF> at = scene().toData(event->position()))
        emit chosen(at->x(), at->y());
}

DiagramsWindow::DiagramsWindow(ProgramForms& forms, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_form(forms.attachDiagrams(*this))
{
    setObjectName(QStringLiteral("diagramsWindow"));
    setWindowTitle(QStringLiteral("Diagrams"));
    setFont(pixelFont(12, FontStyle::Plain));
    resize(1280, 620);
    auto* layout = new QVBoxLayout(this);
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("diagramsNote"));
    m_note->hide();
    layout->addWidget(m_note);
    auto* row = new QHBoxLayout;
    m_sliding = new DiagramBox(this);
    m_sliding->setObjectName(QStringLiteral("specificSlidingDiagram"));
    m_contour = new DiagramBox(this);
    m_contour->setObjectName(QStringLiteral("blockingContourDiagram"));
    m_contour->setCursor(Qt::CrossCursor);
    m_contour->setToolTip(QStringLiteral("Click to set x1 and x2 of the main window"));
    row->addWidget(m_sliding, 1);
    row->addWidget(m_contour, 1);
    layout->addLayout(row, 1);
    m_sliding->setMake([this](double w, double h) { return specificSlidingScene(m_pair.design, m_pair.results, w, h); });
    m_contour->setMake([this](double w, double h) { return blockingContourScene(m_contourData, w, h); });
    connect(m_contour, &DiagramBox::chosen, this, [this](double x1, double x2) { m_form.choosePoint(x1, x2); });
}

void DiagramsWindow::pairMayHaveChanged()
{
    // A hidden window skips the work, because showEvent refreshes it anyway.
    if (isVisible())
        m_form.refresh();
}

void DiagramsWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_form.refresh();
}

void DiagramsWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Hides the window without closing it, so its data and scenes remain.
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

void DiagramsWindow::showDiagrams(const GearPairState& pair, const BlockingContour& contour, const std::string& note)
{
    // The make functions read these members, not the arguments, so the new data are stored before
    // the scenes are dropped.
    m_pair = pair;
    m_contourData = contour;
    m_note->setText(QString::fromStdString(note));
    // An empty note hides the label, and the layout gives its height to the diagrams.
    m_note->setVisible(!note.empty());
    // The scenes are made again at the next paint.
    m_sliding->setMake([this](double w, double h) { return specificSlidingScene(m_pair.design, m_pair.results, w, h); });
    // The function is the same as in the constructor; the call matters because it drops the kept
    // scene, which an unchanged size would otherwise keep in use with the old data.
    m_contour->setMake([this](double w, double h) { return blockingContourScene(m_contourData, w, h); });
}

}  // namespace trovana
