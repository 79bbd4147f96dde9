/*
 * Lets the user pick gear, format, curves and tolerance, asks for a file, hands it all to
 * exportOutline and shows the message that comes back. Three constant tables fill the combo boxes
 * in order, so a box's current index is also the index into its table. Save leads to chooseFile,
 * whose file dialog opens without blocking; its fileSelected signal then runs exportTo. Both steps
 * read the controls afresh through choice(), while the curves the user picked are kept apart in
 * m_curvesChosen, since the box may show something else.
 */
#include "ui/outline_export_dialog.h"

#include "forms/main_window_form.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace trovana {

namespace {

// An entry of the gear box.
struct GearItem {
    const char* caption;
    OutlineSelection selection;
};

// The order here is the order in the gear box, and choice() looks the selection up by the box's
// index: index 2 is BothInMesh.
constexpr GearItem kGears[] = {
    {"Pinion", OutlineSelection::Pinion},
    {"Wheel", OutlineSelection::Wheel},
    {"Both gears in mesh", OutlineSelection::BothInMesh},
    {"One pinion tooth", OutlineSelection::PinionTooth},
    {"One wheel tooth", OutlineSelection::WheelTooth},
};

// An entry of the format box.
struct FormatItem {
    const char* caption;
    const char* filter;
    const char* suffix;
    OutlineFormat format;
};

constexpr FormatItem kFormats[] = {
    {"DXF (R12, CAD)", "DXF drawing (*.dxf)", "dxf", OutlineFormat::Dxf},
    {"SVG (drawing)", "SVG drawing (*.svg)", "svg", OutlineFormat::Svg},
    {"CSV (x;y points)", "CSV points (*.csv)", "csv", OutlineFormat::Csv},
};

// An entry of the curves box.
struct CurvesItem {
    const char* caption;
    OutlineForm curves;
};

constexpr CurvesItem kCurves[] = {
    {"Tangent arcs (CAD, CAM)", OutlineForm::Arcs},
    {"Chords (points)", OutlineForm::Chords},
};

// Place of a kind of curve in kCurves, and so in the box: Chords gives 1. A kind missing from the
// table falls back to 0, the tangent arcs, so the result is a valid index either way.
int curvesIndex(OutlineForm curves)
{
    for (int i = 0; i < static_cast<int>(std::size(kCurves)); ++i)
        if (kCurves[i].curves == curves)
            return i;
    return 0;
}

}  // namespace

OutlineExportDialog::OutlineExportDialog(MainWindowForm& form, QWidget* parent)
    : QDialog(parent)
    , m_form(form)
    , m_gear(new QComboBox(this))
    , m_format(new QComboBox(this))
    , m_curves(new QComboBox(this))
    , m_tolerance(new QDoubleSpinBox(this))
    , m_result(new QLabel(this))
{
    setObjectName(QStringLiteral("OutlineExportDialog"));
    setWindowTitle(QStringLiteral("Export outline"));
    for (const GearItem& item : kGears)
        m_gear->addItem(QString::fromUtf8(item.caption));
    for (const FormatItem& item : kFormats)
        m_format->addItem(QString::fromUtf8(item.caption));
    for (const CurvesItem& item : kCurves)
        m_curves->addItem(QString::fromUtf8(item.caption));
    m_gear->setObjectName(QStringLiteral("gear"));
    m_format->setObjectName(QStringLiteral("format"));
    m_curves->setObjectName(QStringLiteral("curves"));
    m_curves->setToolTip(QStringLiteral("Arcs joined with equal tangents give smooth curves in one piece per gear; "
                                        "a CSV file holds points"));
    // Connected only after the boxes are filled: the first item added moves the index from -1 to
    // 0, which would run the slot while the curves box is still empty.
    connect(m_format, &QComboBox::currentIndexChanged, this, &OutlineExportDialog::showCurvesOfFormat);
    // activated comes from the user's own pick and not from setCurrentIndex, so chords shown for
    // CSV do not overwrite the stored choice.
    connect(m_curves, &QComboBox::activated, this, [this](int index) { m_curvesChosen = kCurves[index].curves; });
    m_tolerance->setObjectName(QStringLiteral("tolerance"));
    // The box works in micrometres, the constants in millimetres: 0.002 would show as 2.0 µm. The
    // range comes before the value, which is clamped to the range in force.
    m_tolerance->setRange(kSmallestOutlineTolerance * 1000, kLargestOutlineTolerance * 1000);
    m_tolerance->setDecimals(1);
    m_tolerance->setSingleStep(0.5);
    m_tolerance->setValue(kDefaultOutlineTolerance * 1000);
    m_tolerance->setSuffix(QStringLiteral(" µm"));
    m_tolerance->setToolTip(QStringLiteral("Largest distance of an arc or a chord from the true tooth curve"));

    auto* explanation = new QLabel(
        QStringLiteral("The exact tooth outline in millimetres, as the tools cut it (fillet, involute, chamfer, "
                       "protuberance, backlash thinning), for CAD, cutting or printing."),
        this);
    explanation->setWordWrap(true);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("&Gear:"), m_gear);
    fields->addRow(QStringLiteral("&Format:"), m_format);
    fields->addRow(QStringLiteral("&Curves:"), m_curves);
    fields->addRow(QStringLiteral("&Tolerance:"), m_tolerance);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* save = buttons->addButton(QStringLiteral("&Save…"), QDialogButtonBox::AcceptRole);
    save->setObjectName(QStringLiteral("save"));
    save->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &OutlineExportDialog::chooseFile);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_result->setObjectName(QStringLiteral("result"));
    m_result->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addLayout(fields);
    layout->addWidget(m_result);
    layout->addWidget(buttons);
}

OutlineExportChoice OutlineExportDialog::choice() const
{
    OutlineExportChoice c;
    c.selection = kGears[m_gear->currentIndex()].selection;
    c.format = kFormats[m_format->currentIndex()].format;
    // The stored pick, not the box's index, which may show the chords of a CSV file.
    c.curves = m_curvesChosen;
    c.toleranceMicrons = m_tolerance->value();
    return c;
}

void OutlineExportDialog::showCurvesOfFormat()
{
    const OutlineExportChoice c = choice();
    m_curves->setEnabled(holdsArcs(c.format));
    // With arcs picked, going to CSV moves the box to index 1, and going back to DXF returns it to
    // 0.
    m_curves->setCurrentIndex(curvesIndex(curvesWritten(c)));
}

void OutlineExportDialog::chooseFile()
{
    const OutlineExportChoice c = choice();
    // The dialog of an earlier save is still held after it has closed; deleting it here keeps at
    // most one. The first time the pointer is null and delete does nothing.
    delete m_fileDialog;
    m_fileDialog = new QFileDialog(this, QStringLiteral("Save the outline"),
                                   QDir::current().filePath(QString::fromStdString(defaultOutlineFileName(c))),
                                   QString::fromUtf8(kFormats[m_format->currentIndex()].filter));
    m_fileDialog->setAcceptMode(QFileDialog::AcceptSave);
    m_fileDialog->setOption(QFileDialog::DontUseNativeDialog);
    m_fileDialog->setDefaultSuffix(QString::fromUtf8(kFormats[m_format->currentIndex()].suffix));
    connect(m_fileDialog, &QFileDialog::fileSelected, this, &OutlineExportDialog::exportTo);
    // Returns at once, so the work that needs the path is in exportTo. A cancelled dialog emits no
    // fileSelected, and nothing is written.
    m_fileDialog->open();
}

void OutlineExportDialog::exportTo(const QString& path)
{
    const OutlineExportChoice c = choice();
    const std::string file = outlineFilePath(path.toStdString(), c.format);
    // Any nonzero input error, not just 1, is passed on as a refused input.
    const LastInput last = m_form.inputError() != 0 ? LastInput::Refused : LastInput::Accepted;
    const OutlineExportOutcome outcome = exportOutline(m_form.state(), last, c, file, "Trovana " TROVANA_VERSION);
    const QString message = QString::fromStdString(outcome.message);
    m_result->setText(message);
    emit exported(outcome.written, message);
    // On success the box belongs to the parent window, because a child of this dialog would be
    // hidden with it by accept().
    if (outcome.written) {
        // The dialog closes; the window it was opened from says what was written.
        auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("  Info !"), message, QMessageBox::Ok,
                                    parentWidget());
        // open() does not wait for the answer, so the box must outlive this function: it is on the
        // heap and deletes itself when closed.
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
        accept();
        return;
    }
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("  Error !"), message, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

}  // namespace trovana
