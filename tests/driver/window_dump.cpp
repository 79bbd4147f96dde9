/*
 * Writes the state of the program's windows as lines of text that can be compared between runs.
 * visibleWindows picks and orders the windows; describeWindow then turns one of them into a head
 * line and a line per control, taking the controls from shownControls and their names from
 * controlName. Long texts and pictures are reduced to SHA-1 hashes, so a change shows without
 * filling the log. Both lists are sorted by name, and run-dependent texts are replaced through the
 * masks, so that equal states give equal lines.
 */
#include "window_dump.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextEdit>

#include <algorithm>

namespace trovana::driver {

namespace {

// The main window and its picture, known by their object names.
const QString kMainWindow = QStringLiteral("TForm1");
const QString kPicture = QStringLiteral("PaintBox1");

// A rectangle at 10,20 that is 300 wide and 200 high gives "10,20 300x200".
QString place(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A line edit that belongs to a spin box or a combo box, shown by its owner.
bool isInnerEdit(const QWidget* w)
{
    // Looks at the direct parent only. The name test in isShownControl would not be enough, as Qt
    // gives a spin box's edit an object name of its own.
    const QWidget* parent = w->parentWidget();
    return qobject_cast<const QLineEdit*>(w)
        && (qobject_cast<const QAbstractSpinBox*>(parent) || qobject_cast<const QComboBox*>(parent));
}

// Each flag brings its own leading space, so the result can be appended as it is, even when empty:
// a ticked box that is disabled gives " disabled checked".
QString flags(const QWidget* w)
{
    QString f;
    // Also true for a control whose parent is disabled.
    if (!w->isEnabled())
        f += QStringLiteral(" disabled");
    if (const auto* e = qobject_cast<const QLineEdit*>(w); e && e->isReadOnly())
        f += QStringLiteral(" read-only");
    if (const auto* b = qobject_cast<const QAbstractButton*>(w); b && b->isCheckable())
        f += b->isChecked() ? QStringLiteral(" checked") : QStringLiteral(" unchecked");
    if (const auto* b = qobject_cast<const QPushButton*>(w); b && b->isDefault())
        f += QStringLiteral(" default");
    return f;
}

QString textHash(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex());
}

// The text of a control for the log; empty for a control that shows none.
QString controlText(const QWidget* w, const Masks& masks)
{
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        return quoted(masked(e->text(), masks));
    if (const auto* s = qobject_cast<const QAbstractSpinBox*>(w))
        return quoted(s->text());
    if (const auto* c = qobject_cast<const QComboBox*>(w))
        return quoted(c->currentText());
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return quoted(b->text());
    // A label with a picture is logged by size and hash, and its text is then left out.
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        const QPixmap p = l->pixmap();
        if (!p.isNull())
            return QStringLiteral("picture %1x%2 %3").arg(p.width()).arg(p.height()).arg(imageHash(p.toImage()));
        return quoted(masked(l->text(), masks));
    }
    if (const auto* g = qobject_cast<const QGroupBox*>(w))
        return quoted(g->title());
    // Without pages the index is -1 and the title empty.
    if (const auto* t = qobject_cast<const QTabWidget*>(w))
        return QStringLiteral("page %1 %2").arg(t->currentIndex()).arg(quoted(t->tabText(t->currentIndex())));
    // Must come before the QTextEdit test: a QTextBrowser is a QTextEdit too, and its source would
    // be lost there.
    if (const auto* b = qobject_cast<const QTextBrowser*>(w))
        return QStringLiteral("%1 text %2").arg(quoted(b->source().toString()), textHash(b->toPlainText()));
    if (const auto* t = qobject_cast<const QTextEdit*>(w))
        return QStringLiteral("text %1").arg(textHash(t->toPlainText()));
    if (const auto* t = qobject_cast<const QPlainTextEdit*>(w))
        return QStringLiteral("text %1").arg(textHash(t->toPlainText()));
    return {};
}

}  // namespace

QString masked(QString text, const Masks& masks)
{
    // The masks apply in order, each to the result of the one before, so a folder must come ahead
    // of its own parent folder. An empty text is skipped because replace would insert the word
    // around every character.
    for (const auto& [what, word] : masks)
        if (!what.isEmpty())
            text.replace(what, word);
    return text;
}

QString quoted(const QString& text)
{
    QString q;
    q.reserve(text.size() + 2);
    q += QLatin1Char('"');
    for (const QChar c : text) {
        // Escaping the backslash itself keeps a typed backslash and n apart from a real line
        // break.
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            q += QLatin1Char('\\'), q += c;
        else if (c == QLatin1Char('\n'))
            q += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            q += QStringLiteral("\\r");
        else if (c == QLatin1Char('\t'))
            q += QStringLiteral("\\t");
        else
            q += c;
    }
    q += QLatin1Char('"');
    return q;
}

QString windowName(const QWidget* window)
{
    return window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className()) : window->objectName();
}

std::vector<QWidget*> visibleWindows()
{
    std::vector<QWidget*> windows;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || !w->isWindow())
            continue;
        const Qt::WindowType type = w->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop)
            continue;
        windows.push_back(w);
    }
    // The list of top-level widgets comes in no fixed order.
    std::sort(windows.begin(), windows.end(), [](const QWidget* a, const QWidget* b) {
        const QString na = windowName(a), nb = windowName(b);
        if (na != nb)
            return na < nb;
        return a->windowTitle() < b->windowTitle();
    });
    return windows;
}

QString controlName(const QWidget* control)
{
    QString name;
    if (!control->objectName().isEmpty()) {
        name = control->objectName();
    } else {
        // Only buttons contribute a text; another unnamed class gets empty brackets.
        QString text;
        if (const auto* b = qobject_cast<const QAbstractButton*>(control))
            text = b->text();
        name = QStringLiteral("%1[%2]").arg(QString::fromLatin1(control->metaObject()->className()), text);
    }
    const QWidget* window = control->window();
    // Climbs from the control towards the window, putting each named ancestor in front; unnamed
    // ones are passed over.
    for (const QWidget* p = control->parentWidget(); p && p != window; p = p->parentWidget())
        if (!p->objectName().isEmpty())
            name = p->objectName() + QLatin1Char('/') + name;
    return name;
}

QString fullName(const QWidget* control)
{
    if (!control)
        return QStringLiteral("none");
    // Tested before controlName is used: its climb stops at the control's own window, so starting
    // from a window it would run on into the owner's names.
    if (control->isWindow())
        return windowName(control);
    return windowName(control->window()) + QLatin1Char('/') + controlName(control);
}

bool isShownControl(const QWidget* w)
{
    if (isInnerEdit(w))
        return false;
    // An unnamed button can still be told by its text in controlName; other unnamed widgets are
    // left out.
    if (w->objectName().isEmpty())
        return qobject_cast<const QAbstractButton*>(w) != nullptr;
    return true;
}

std::vector<QWidget*> shownControls(QWidget* window)
{
    std::vector<std::pair<QString, QWidget*>> named;
    // findChildren also reaches into windows owned by this one, so the window test keeps their
    // controls out of this list.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || !w->isVisible() || !isShownControl(w))
            continue;
        named.emplace_back(controlName(w), w);
    }
    // Sorted by name; controls of one name keep the order of their creation.
    std::stable_sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<QWidget*> controls;
    controls.reserve(named.size());
    for (const auto& n : named)
        controls.push_back(n.second);
    return controls;
}

bool isFileDialog(const QWidget* window)
{
    return qobject_cast<const QFileDialog*>(window) != nullptr;
}

QString imageHash(const QImage& image)
{
    // One fixed format makes the hash independent of the format the image came in.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // Four bytes a pixel: an image 300 wide and 200 high feeds 200 rows of 1200 bytes.
    const qsizetype rowBytes = static_cast<qsizetype>(argb.width()) * 4;
    for (int y = 0; y < argb.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(argb.constScanLine(y)), rowBytes));
    return QString::fromLatin1(hash.result().toHex());
}

std::vector<QString> describeWindow(QWidget* window, const Masks& masks, QImage* grab)
{
    std::vector<QString> lines;
    QString head = QStringLiteral("window %1 %2 at %3")
                       .arg(windowName(window), quoted(masked(window->windowTitle(), masks)), place(window->geometry()));
    // Returns before the grab, so the head has no hash and the caller's image stays untouched.
    if (isFileDialog(window)) {
        lines.push_back(head);
        if (const auto* name = window->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            lines.push_back(QStringLiteral("  fileNameEdit %1").arg(quoted(masked(name->text(), masks))));
        return lines;
    }
    const QImage image = window->grab().toImage();
    head += QStringLiteral(" grab %1").arg(imageHash(image));
    if (windowName(window) == kMainWindow)
        if (const QWidget* picture = window->findChild<QWidget*>(kPicture)) {
            // Cut from the window's grab instead of grabbed again, so both hashes come from the
            // same painting.
            const QRect r(picture->mapTo(window, QPoint(0, 0)), picture->size());
            head += QStringLiteral(" picture %1").arg(imageHash(image.copy(r)));
        }
    if (grab)
        *grab = image;
    lines.push_back(head);
    for (const QWidget* c : shownControls(window)) {
        QString line = QStringLiteral("  %1").arg(controlName(c));
        // An empty field still logs a pair of quotes; only a control without any text to show
        // gives an empty string here.
        const QString text = controlText(c, masks);
        if (!text.isEmpty())
            line += QLatin1Char(' ') + text;
        line += flags(c);
        // Relative to the window, so moving the window changes the head line alone. A full line
        // reads: GroupBox1/Edit3 "20" disabled @12,40 60x21.
        line += QStringLiteral(" @") + place(QRect(c->mapTo(window, QPoint(0, 0)), c->size()));
        lines.push_back(line);
    }
    return lines;
}

}  // namespace trovana::driver
