/*
 * Shows the help pages, which are HTML files in the program's resources, in a browser window with
 * Contents, Back and Forward buttons. A topic number becomes a qrc address, showTopic() checks
 * that the page exists and the browser loads it. Images with a "figure" address are drawn at that
 * moment by the program's own tool sketch code instead of being read from a file.
 */
#include "ui/help_book.h"

#include "flank/tool_sketch.h"
#include "picture/tool_sketch_painter.h"
#include "ui/pixel_font.h"

#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QTextDocument>
#include <QVBoxLayout>

namespace trovana {

namespace {

// The figures are drawn at twice the dialog's size, so that they read well.
constexpr int kFigureZoom = 2;

// The painter is scaled by 2, so the sketch is still laid out for kToolPictureSize while its lines
// and text are drawn at the full resolution of the larger image.
QImage rackToolFigure()
{
    ToolSketchInput tool;
    tool.features = {.chamfer = true, .protuberance = true};
    const QSize size = kToolPictureSize * kFigureZoom;
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.scale(kFigureZoom, kFigureZoom);
    paintToolSketch(painter, sketchToolTooth(tool), kToolPictureSize);
    return image;
}

// QFile knows resources by a leading colon, not by the qrc scheme: "qrc:/help/topic2.html" becomes
// ":/help/topic2.html".
QString resourcePath(const QUrl& url)
{
    return QLatin1Char(':') + url.path();
}

}  // namespace

HelpBrowser::HelpBrowser(QWidget* parent)
    : QTextBrowser(parent)
{
    setOpenLinks(true);
    setOpenExternalLinks(false);
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    if (type == QTextDocument::ImageResource && name.scheme() == QLatin1String("figure")
        && name.path() == QLatin1String("rack-tool"))
        return rackToolFigure();
    return QTextBrowser::loadResource(type, name);
}

HelpBookWindow::HelpBookWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName("HelpBook");
    setWindowTitle(QStringLiteral("Trovana help"));

    m_browser = new HelpBrowser(this);
    m_browser->setObjectName("HelpBrowser");
    m_browser->setFont(pixelFont(14));

    auto* contents = new QPushButton(QStringLiteral("Contents"), this);
    m_back = new QPushButton(QStringLiteral("Back"), this);
    m_forward = new QPushButton(QStringLiteral("Forward"), this);
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    // Going to the contents through setSource() enters the page in the browser's history, so Back
    // returns to the topic that was open.
    connect(contents, &QPushButton::clicked, this, [this] { m_browser->setSource(topicUrl(kContents)); });
    connect(m_back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QPushButton::setEnabled);

    auto* bar = new QHBoxLayout;
    bar->addWidget(contents);
    bar->addWidget(m_back);
    bar->addWidget(m_forward);
    bar->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_browser);
    resize(720, 640);

    // Closed as a document is, by Ctrl+W; Esc, as the other help window
    // closes, in keyPressEvent.
    auto* closeKeys = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
    closeKeys->setContext(Qt::WindowShortcut);
    connect(closeKeys, &QShortcut::activated, this, &QWidget::close);
}

void HelpBookWindow::keyPressEvent(QKeyEvent* event)
{
    // The page passes on the keys it does not take, Esc among them.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Closing only hides the window, as it is not set to be deleted on close; showTopic() can
        // show it again.
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

QUrl HelpBookWindow::topicUrl(int topic)
{
    if (topic == kContents)
        return QUrl(QStringLiteral("qrc:/help/contents.html"));
    return QUrl(QStringLiteral("qrc:/help/topic%1.html").arg(topic));
}

bool HelpBookWindow::showTopic(int topic)
{
    const QUrl url = topicUrl(topic);
    // Checked before the browser is touched, so a failed call leaves an open window on its present
    // page. topicUrl() itself builds an address for any number.
    if (topic < 0 || !QFile::exists(resourcePath(url)))
        return false;
    m_browser->setSource(url);
    show();
    raise();
    activateWindow();
    return true;
}

}  // namespace trovana
