#pragma once

// "Diagrams": the specific sliding of both flanks along the path of contact
// and the blocking contour of the pair, side by side, kept current while the
// inputs change; a click in the blocking contour sets x1 and x2. The rules
// are the diagrams' form; this window lays out and wires.

#include "forms/diagrams_form.h"
#include "forms/diagrams_view.h"
#include "picture/diagrams.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace trovana {

class ProgramForms;

// A diagram drawn at the size of the widget, remade when that changes.
class DiagramBox : public QWidget {
    Q_OBJECT

public:
    using Make = std::function<DiagramScene(double width, double height)>;
    explicit DiagramBox(QWidget* parent);
    void setMake(Make make);
    // The scene as last painted (at the widget's size).
    const DiagramScene& scene();

signals:
    // A click inside the plot: the data point under it.
    void chosen(double x, double y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    Make m_make;
    std::optional<DiagramScene> m_scene;
};

class DiagramsWindow : public QWidget, public DiagramsView {
    Q_OBJECT

public:
    DiagramsWindow(ProgramForms& forms, QWidget* parent);

    DiagramsForm& form() { return m_form; }
    DiagramBox* slidingBox() const { return m_sliding; }
    DiagramBox* contourBox() const { return m_contour; }

public slots:
    // Makes the diagrams again if the pair changed; nothing while hidden.
    void pairMayHaveChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // --- DiagramsView ---
    void showDiagrams(const GearPairState& pair, const BlockingContour& contour, const std::string& note) override;

    DiagramsForm& m_form;
    QLabel* m_note = nullptr;
    DiagramBox* m_sliding = nullptr;
    DiagramBox* m_contour = nullptr;
    GearPairState m_pair;
    BlockingContour m_contourData;
};

}  // namespace trovana
