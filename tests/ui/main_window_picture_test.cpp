// The main window's paint box shows the pair and follows every accepted
// input; while an input is refused it shows the background alone.

#include "model/gear_pair_state.h"
#include "picture/gear_picture.h"
#include "support/recording_reporter.h"
#include "ui/main_window.h"
#include "ui/paint_box.h"

#include <QLineEdit>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace trovana;
using trovana::testing::RecordingReporter;

namespace {

bool whiteNear(const QImage& image, const ViewState& view, double x, double y)
{
    const int px = static_cast<int>(std::nearbyint(view.scale * x)) + view.originX;
    const int py = view.originY - static_cast<int>(std::nearbyint(view.scale * y));
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.rect().contains(px + dx, py + dy) && image.pixelColor(px + dx, py + dy) == QColor(255, 255, 255))
                return true;
    return false;
}

int countNot(const QImage& image, const QColor& background)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) != background;
    return n;
}

}  // namespace

class MainWindowPictureTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<GearPairState> m_state;
    std::unique_ptr<RecordingReporter> m_reporter;
    std::unique_ptr<MainWindow> m_window;

    void enter(Field n, const QString& text)
    {
        QLineEdit* field = m_window->field(n);
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    QImage picture() const { return m_window->paintBox()->grab().toImage(); }

private slots:
    void init()
    {
        m_state = std::make_unique<GearPairState>();
        m_reporter = std::make_unique<RecordingReporter>();
        m_window = std::make_unique<MainWindow>(*m_state, m_reporter.get());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    void cleanup() { m_window.reset(); }

    void pictureFollowsAcceptedInputs();
    void refusedInputLeavesOnlyTheBackground();
    void pictureUncoveredByTheMessageIsBlank();
};

// The default pair at start: the middle pinion tooth's tip line crosses the
// vertical axis on the tip circle. No teeth typed: nothing but background.
// An internal wheel typed: its teeth stand beside the pinion's, with the
// tip of the one at tau2/2 on its tip circle about the centre a below.
void MainWindowPictureTest::pictureFollowsAcceptedInputs()
{
    const ViewState& view = m_window->view();
    QImage shown = picture();
    QCOMPARE(shown.size(), QSize(662, 545));
    QVERIFY(whiteNear(shown, view, 0, 54));

    enter(Field::PinionTeethDrawn, "0");
    enter(Field::WheelTeethDrawn, "0");
    QCOMPARE(m_reporter->messages.size(), std::size_t(0));
    QCOMPARE(countNot(picture(), QColor(0, 0, 0)), 0);

    enter(Field::WheelTeeth, "-47");
    enter(Field::WheelTeethDrawn, "3");
    enter(Field::PinionTeethDrawn, "3");
    QCOMPARE(m_state->design.kind, GearKind::Internal);
    QCOMPARE(m_state->view.pinionPosition, 1.5);
    QCOMPARE(m_state->results.mesh.a, -44.0);
    shown = picture();
    const double angle = kPi / 47;
    QVERIFY(whiteNear(shown, view, -90 * std::sin(angle), -44 + 90 * std::cos(angle)));
    QVERIFY(whiteNear(shown, view, 0, 54));
    QCOMPARE(m_reporter->messages.size(), std::size_t(0));
}

void MainWindowPictureTest::refusedInputLeavesOnlyTheBackground()
{
    enter(Field::PinionTeeth, "3");  // fewer than 4 pinion teeth
    QCOMPARE(m_window->form().inputError(), 1);
    QCOMPARE(countNot(picture(), QColor(0, 0, 0)), 0);
    enter(Field::PinionTeeth, "25");
    QCOMPARE(m_window->form().inputError(), 0);
    QVERIFY(countNot(picture(), QColor(0, 0, 0)) > 1000);
}

// A paint while the refusal's message box is up (the box uncovers part of
// the picture) shows the background alone: the refused module is already
// stored, and the pair drawn with it would be nonsense.
void MainWindowPictureTest::pictureUncoveredByTheMessageIsBlank()
{
    class GrabbingReporter : public RecordingReporter {
    public:
        MainWindow* window = nullptr;
        int drawnDuringMessage = -1;

    protected:
        void showMessage(Caption caption, std::string_view text) override
        {
            drawnDuringMessage = countNot(window->paintBox()->grab().toImage(), QColor(0, 0, 0));
            RecordingReporter::showMessage(caption, text);
        }
    };
    m_window.reset();
    GrabbingReporter reporter;
    m_window = std::make_unique<MainWindow>(*m_state, &reporter);
    reporter.window = m_window.get();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QVERIFY(countNot(picture(), QColor(0, 0, 0)) > 1000);

    enter(Field::NormalModule, "-2");
    QCOMPARE(reporter.count("Invalid input of normal module mn."), 1);
    QCOMPARE(reporter.drawnDuringMessage, 0);
    m_window.reset();
}

QTEST_MAIN(MainWindowPictureTest)
#include "main_window_picture_test.moc"
