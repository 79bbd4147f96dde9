/*
 * Lays out the geometry report as a table and passes what the user does to the report form. Data
 * comes back the other way: the form knows this window as its ReportView and fills it through
 * showTable and the ball diameter methods. Showing the window refreshes the form, and
 * pairMayHaveChanged does so again while it is visible. Copying and saving take their content from
 * the form, not from the table widget. Row heights are fitted after a filling and again when the
 * description column changes its width.
 */
#include "ui/report_window.h"

#include "forms/program_forms.h"
#include "model/reporter.h"
#include "picture/report_pdf.h"
#include "ui/pixel_font.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>

namespace trovana {

namespace {

// A save format of the report.
struct FormatItem {
    const char* caption;
    const char* filter;
    const char* suffix;
};

// The format box is filled from this array in order and saveReport indexes the array with the
// box's row. The suffix also matters to saveTo, which picks the format from the file name.
constexpr FormatItem kFormats[] = {
    {"PDF (A4)", "PDF document (*.pdf)", "pdf"},
    {"HTML", "HTML page (*.html *.htm)", "html"},
    {"Plain text", "Plain text (*.txt)", "txt"},
    {"JSON", "JSON (*.json)", "json"},
};

enum Column { SymbolColumn, ValueColumn, UnitColumn, DescriptionColumn, ColumnCount };

// The HTML of a cell painted as rich text, for the symbols' subscripts.
constexpr int kHtmlRole = Qt::UserRole + 1;

// Used for the symbol column. Cells without kHtmlRole data, such as section headings and the empty
// cell before a note, get the ordinary painting. sizeHint is not overridden, so a row's measured
// height comes from the plain text and not from the HTML.
class RichTextDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QString html = index.data(kHtmlRole).toString();
        if (html.isEmpty()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The style first draws the item with its text removed, which leaves background, selection
        // and focus; the document is then laid over it. With the text left in, the symbol would
        // appear twice.
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        plain.text.clear();
        plain.widget->style()->drawControl(QStyle::CE_ItemViewItem, &plain, painter, plain.widget);
        QTextDocument document;
        document.setDefaultFont(option.font);
        document.setDocumentMargin(1);
        const QColor colour = index.data(Qt::ForegroundRole).value<QBrush>().color();
        document.setHtml(QStringLiteral("<span style=\"color:%1\">%2</span>").arg(colour.name(), html));
        painter->save();
        // Centres the text in the row: a document 16 high in a row of 20 starts 2 below the row's
        // top.
        const qreal dy = (option.rect.height() - document.size().height()) / 2;
        painter->translate(option.rect.left() + 3, option.rect.top() + dy);
        document.drawContents(painter);
        painter->restore();
    }
};

}  // namespace

// The form is attached while the members are initialised, before any widget exists, so attaching
// must not call back into the view. The chooser is borrowed and has to live as long as it is set
// here; null selects the window's own save dialog.
ReportWindow::ReportWindow(ProgramForms& forms, QWidget* parent, SaveFileChooser* chooser)
    : QWidget(parent, Qt::Window)
    , m_forms(forms)
    , m_chooser(chooser ? chooser : &m_dialogChooser)
    , m_form(forms.attachReport(*this))
{
    setObjectName(QStringLiteral("ReportWindow"));
    setWindowTitle(QStringLiteral("Geometry report"));
    setFont(pixelFont(13));
    resize(760, 640);

    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("heading"));
    m_heading->setTextFormat(Qt::RichText);
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("note"));
    m_note->setStyleSheet(QStringLiteral("color: #b00000;"));
    m_note->setWordWrap(true);
    m_note->hide();

    m_table = new QTableWidget(0, ColumnCount, this);
    m_table->setObjectName(QStringLiteral("reportTable"));
    m_table->setHorizontalHeaderLabels(
        {QStringLiteral("Symbol"), QStringLiteral("Value"), QStringLiteral("Unit"), QStringLiteral("Description")});
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setWordWrap(true);
    m_table->setItemDelegateForColumn(SymbolColumn, new RichTextDelegate(m_table));
    m_table->horizontalHeader()->setSectionResizeMode(DescriptionColumn, QHeaderView::Stretch);
    m_table->setColumnWidth(SymbolColumn, 70);
    m_table->setColumnWidth(ValueColumn, 110);
    m_table->setColumnWidth(UnitColumn, 40);
    m_table->verticalHeader()->setDefaultSectionSize(20);
    connect(m_table->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column) {
        if (column == DescriptionColumn)
            fitRowHeights();
    });

    const auto ballField = [this](const char* name, Gear g) {
        auto* field = new QLineEdit(this);
        field->setObjectName(QString::fromLatin1(name));
        field->setPlaceholderText(QStringLiteral("on d + 2 x mn"));
        field->setFixedWidth(100);
        field->setToolTip(QStringLiteral("Diameter of the measuring balls [mm]; empty: the ball that touches halfway "
                                         "up the teeth"));
        connect(field, &QLineEdit::editingFinished, this, [this, g] { m_form.ballDiameterEntered(g); });
        return field;
    };
    m_pinionBall = ballField("pinionBallDiameter", Gear::Pinion);
    m_wheelBall = ballField("wheelBallDiameter", Gear::Wheel);

    auto* copy = new QPushButton(QStringLiteral("&Copy"), this);
    copy->setObjectName(QStringLiteral("copy"));
    copy->setToolTip(QStringLiteral("The table as tab-separated text, for a spreadsheet"));
    connect(copy, &QPushButton::clicked, this, &ReportWindow::copyToClipboard);
    m_format = new QComboBox(this);
    m_format->setObjectName(QStringLiteral("format"));
    for (const FormatItem& item : kFormats)
        m_format->addItem(QString::fromUtf8(item.caption));
    auto* save = new QPushButton(QStringLiteral("&Save…"), this);
    save->setObjectName(QStringLiteral("save"));
    connect(save, &QPushButton::clicked, this, &ReportWindow::saveReport);
    auto* close = new QPushButton(QStringLiteral("C&lose"), this);
    close->setObjectName(QStringLiteral("close"));
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    m_result = new QLabel(this);
    m_result->setObjectName(QStringLiteral("result"));

    auto* balls = new QHBoxLayout;
    balls->addWidget(new QLabel(QStringLiteral("Ball diameter D<sub>M</sub> [mm]:  pinion"), this));
    balls->addWidget(m_pinionBall);
    balls->addWidget(new QLabel(QStringLiteral("wheel"), this));
    balls->addWidget(m_wheelBall);
    balls->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copy);
    buttons->addSpacing(12);
    buttons->addWidget(m_format);
    buttons->addWidget(save);
    buttons->addWidget(m_result, 1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    layout->addWidget(m_note);
    layout->addWidget(m_table, 1);
    layout->addLayout(balls);
    layout->addLayout(buttons);
}

// The fields are children and are deleted by the base class, after this class's own part has gone.
// Their handlers would then run on a half-destroyed window, so the connections go first.
ReportWindow::~ReportWindow()
{
    // A field that loses the focus while the window goes reads nothing.
    m_pinionBall->disconnect(this);
    m_wheelBall->disconnect(this);
}

void ReportWindow::setSaveFileChooser(SaveFileChooser* chooser) { m_chooser = chooser ? chooser : &m_dialogChooser; }

void ReportWindow::pairMayHaveChanged()
{
    if (isVisible())
        m_form.refresh();
}

// Brings the report up to date after the time it was hidden, when pairMayHaveChanged did nothing.
// A return from the minimised state refreshes too, since spontaneous events are not filtered out.
void ReportWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_form.refresh();
}

void ReportWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        copyToClipboard();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Rebuilds all rows. A section takes one heading row, then its quantities, then its notes, so 5
// quantities and 2 notes make 8 rows. The scroll position is kept across the rebuild, so a refresh
// does not throw the user back to the top.
void ReportWindow::showTable(const ReportTable& table)
{
    // The label reads rich text, so the three strings are escaped to keep a less-than sign in them
    // from starting a tag.
    m_heading->setText(QStringLiteral("<b>%1</b><br>%2<br>%3")
                           .arg(QString::fromStdString(table.title).toHtmlEscaped(),
                                QString::fromStdString(table.pair).toHtmlEscaped(),
                                QString::fromStdString(table.date).toHtmlEscaped()));
    m_note->setText(QString::fromStdString(table.note));
    m_note->setVisible(!table.note.empty());

    int rows = 0;
    for (const ReportTableSection& section : table.sections)
        rows += 1 + static_cast<int>(section.rows.size() + section.notes.size());
    const int scrolledTo = m_table->verticalScrollBar() ? m_table->verticalScrollBar()->value() : 0;
    // An old heading's span left in place would cover the cells of a quantity that now stands in
    // its row. The row count is set before the cells because an item put outside the table is not
    // taken in.
    m_table->clearSpans();
    m_table->setRowCount(rows);
    int r = 0;
    QFont bold = font();
    bold.setBold(true);
    const QBrush sectionBackground(QColor(0xdd, 0xe4, 0xee));
    const QBrush outside(QColor(0xb0, 0, 0));
    const QBrush warning(QColor(0xa0, 0x50, 0));
    const QBrush normal(palette().color(QPalette::Text));
    const auto cell = [this](int row, int column, const QString& text) {
        auto* item = new QTableWidgetItem(text);
        m_table->setItem(row, column, item);
        return item;
    };
    for (const ReportTableSection& section : table.sections) {
        QTableWidgetItem* heading = cell(r, SymbolColumn, QString::fromStdString(section.title));
        heading->setFont(bold);
        heading->setBackground(sectionBackground);
        for (int c = ValueColumn; c < ColumnCount; ++c)
            cell(r, c, QString())->setBackground(sectionBackground);
        m_table->setSpan(r, 0, 1, ColumnCount);
        ++r;
        for (const ReportRow& row : section.rows) {
            // Red comes before the warning colour: a quantity outside the active flank whose
            // verdict is Warning is shown red.
            const QBrush& colour = row.outsideActiveFlank || row.verdict == CheckVerdict::Fails ? outside
                : row.verdict == CheckVerdict::Warning                                    ? warning
                                                                                          : normal;
            QTableWidgetItem* symbol = cell(r, SymbolColumn, QString::fromStdString(row.symbol));
            symbol->setData(kHtmlRole, QString::fromStdString(symbolHtml(row.symbol)));
            QTableWidgetItem* value = cell(r, ValueColumn, QString::fromStdString(row.value));
            value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            QTableWidgetItem* unit = cell(r, UnitColumn, QString::fromStdString(row.unit));
            QTableWidgetItem* description = cell(r, DescriptionColumn, QString::fromStdString(row.description));
            description->setToolTip(QString::fromStdString(row.description));
            for (QTableWidgetItem* item : {symbol, value, unit, description})
                item->setForeground(colour);
            ++r;
        }
        for (const std::string& note : section.notes) {
            // A note leaves the symbol column empty and starts its span in the value column, which
            // is how fitRowHeights tells it from a heading.
            cell(r, SymbolColumn, QString());
            QTableWidgetItem* text = cell(r, ValueColumn, QStringLiteral("Note: ") + QString::fromStdString(note));
            QFont italic = font();
            italic.setItalic(true);
            text->setFont(italic);
            text->setToolTip(text->text());
            m_table->setSpan(r, ValueColumn, 1, ColumnCount - ValueColumn);
            ++r;
        }
    }
    // Heights first, scrolling last: the bar's range depends on how tall the rows are, and a saved
    // value past the new end is clamped to it.
    fitRowHeights();
    m_table->setCurrentCell(-1, -1);
    if (m_table->verticalScrollBar())
        m_table->verticalScrollBar()->setValue(scrolledTo);
}

// Measures each text on one line and compares it with the room it has. With value, unit and
// description columns of 110, 40 and 400 and a margin of 6, a description has 394 and a note 544.
void ReportWindow::fitRowHeights()
{
    // The cell's own margins on either side of the text.
    const int margin = 2 * m_table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_table) + 2;
    const int room = m_table->columnWidth(DescriptionColumn) - margin;
    // A note spans the value, unit and description columns.
    const int noteRoom = room + m_table->columnWidth(ValueColumn) + m_table->columnWidth(UnitColumn);
    const int line = m_table->verticalHeader()->defaultSectionSize();
    for (int r = 0; r < m_table->rowCount(); ++r) {
        if (m_table->columnSpan(r, 0) > 1)
            continue;
        const bool note = m_table->columnSpan(r, ValueColumn) > 1;
        const QTableWidgetItem* text = m_table->item(r, note ? ValueColumn : DescriptionColumn);
        const bool wide = text && m_table->fontMetrics().horizontalAdvance(text->text()) > (note ? noteRoom : room);
        // Measuring the contents is left to rows that need wrapping; the others go back to one
        // line, which undoes an earlier wrapping when the column has grown wider.
        if (wide)
            m_table->resizeRowToContents(r);
        else if (m_table->rowHeight(r) != line)
            m_table->setRowHeight(r, line);
    }
}

std::string ReportWindow::ballDiameterText(Gear g) const { return ballDiameterField(g)->text().toStdString(); }

// Setting the text from code does not raise editingFinished, so the form can write a field without
// being told of an entry.
void ReportWindow::setBallDiameterText(Gear g, const std::string& text)
{
    ballDiameterField(g)->setText(QString::fromStdString(text));
}

void ReportWindow::focusBallDiameter(Gear g)
{
    QLineEdit* field = ballDiameterField(g);
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

// Offers the report as text and as HTML at once, so the program pasted into picks what it can use.
// The clipboard takes ownership of the data.
void ReportWindow::copyToClipboard()
{
    auto* data = new QMimeData;
    data->setText(QString::fromStdString(m_form.clipboardText()));
    data->setHtml(QString::fromStdString(reportHtml(m_form.table())));
    QApplication::clipboard()->setMimeData(data);
    m_result->setText(QStringLiteral("Copied the table to the clipboard."));
}

// The chosen format only sets up the dialog: with HTML it proposes report.html and the HTML
// filter. The name that comes back decides the format in saveTo, and a cancelled dialog saves
// nothing.
void ReportWindow::saveReport()
{
    const FormatItem& item = kFormats[m_format->currentIndex()];
    SaveDialogSettings settings;
    settings.title = "Save the geometry report";
    settings.fileName = std::string("report.") + item.suffix;
    settings.filters = {item.filter};
    settings.defaultSuffix = item.suffix;
    settings.folder = QDir::currentPath().toStdString();
    if (const std::optional<QString> path = m_chooser->choose(this, settings))
        saveTo(*path);
}

// An empty error text means success on both paths. PDF is written by writeReportPdf and the rest
// by the form; a name that gives no format does not equal Pdf, so it goes to the form as well. The
// signal at the end is sent after success and failure alike.
void ReportWindow::saveTo(const QString& path)
{
    const std::string file = path.toStdString();
    const std::optional<ReportFormat> format = reportFormatFor(file);
    std::string error;
    if (format == ReportFormat::Pdf)
        error = writeReportPdf(m_form.table(), file);
    else
        error = m_form.save(file);
    const bool written = error.empty();
    const QString message =
        written ? QStringLiteral("Saved %1.").arg(QDir::toNativeSeparators(path)) : QString::fromStdString(error);
    m_result->setText(message);
    if (!written)
        m_forms.reporter().error(error);
    emit saved(written, message);
}

}  // namespace trovana
