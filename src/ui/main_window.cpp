#include "ui/main_window.h"

#include "model/fp_guard.h"
#include "model/mesh.h"
#include "model/recompute.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

namespace trovana {

TForm1::TForm1(GearPairState& state, Reporter* reporter, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_ownReporter(this)
    , m_reporter(reporter ? *reporter : m_ownReporter)
{
    setObjectName("TForm1");
    setWindowTitle(QStringLiteral("Trovana " TROVANA_VERSION));
    resize(kOuterWidth, kOuterHeight);

    m_button1 = new QPushButton(QStringLiteral("&End"), this);
    m_button1->setObjectName("Button1");
    m_button1->setGeometry(64, 564, 49, 25);
    connect(m_button1, &QPushButton::clicked, this, &TForm1::Button1Click);

    fp::guarded(m_reporter, [&] {
        applyDefaultPair(m_state);
        recomputePair(m_state, m_reporter);
        computeContactRatio(m_state);
    });
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    // The outer size counts the window manager's frame; centre it on the screen.
    const QSize frame = frameGeometry().size() - geometry().size();
    resize(kOuterWidth - frame.width(), kOuterHeight - frame.height());
    if (const QScreen* screen = this->screen()) {
        const QRect available = screen->availableGeometry();
        move(available.center() - QPoint(kOuterWidth / 2, kOuterHeight / 2));
    }
}

void TForm1::Button1Click()
{
    QApplication::quit();
}

}  // namespace trovana
