#pragma once

// "Geometry report": every quantity of the pair and the inspection
// dimensions of both gears as a table of symbol, value, unit and
// description, kept current while the inputs change; the ball diameters of
// both gears; copy to the clipboard; save as PDF, HTML, plain text or
// JSON. The rules are the report's form; this window lays out and wires.

#include "forms/report_form.h"
#include "forms/report_view.h"
#include "ui/save_file_chooser.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace trovana {

class ProgramForms;

class ReportWindow : public QWidget, public ReportView {
    Q_OBJECT

public:
    // A window of its own beside `parent` (the main window), hidden until
    // shown. `chooser` asks where to save; by default the save dialog.
    ReportWindow(ProgramForms& forms, QWidget* parent, SaveFileChooser* chooser = nullptr);
    ~ReportWindow() override;

    ReportForm& form() { return m_form; }
    QTableWidget* table() const { return m_table; }
    // The save format chosen: 0 PDF, 1 HTML, 2 plain text, 3 JSON.
    QComboBox* formatBox() const { return m_format; }
    QLineEdit* ballDiameterField(Gear g) const { return g == Gear::Pinion ? m_pinionBall : m_wheelBall; }
    void setSaveFileChooser(SaveFileChooser* chooser);

public slots:
    // Makes the report again if the pair changed; nothing while hidden.
    void pairMayHaveChanged();
    // The table as tab-separated text (and as HTML) on the clipboard.
    void copyToClipboard();
    // Asks for a file and saves the report in the chosen format.
    void saveReport();
    // Saves into `path` in the format its name gives; a failure is shown.
    void saveTo(const QString& path);

signals:
    // After a save: what was written, or why nothing was.
    void saved(bool written, const QString& message);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // --- ReportView ---
    void showTable(const ReportTable& table) override;
    std::string ballDiameterText(Gear g) const override;
    void setBallDiameterText(Gear g, const std::string& text) override;
    void focusBallDiameter(Gear g) override;

    // Rows whose description is wider than its column wrap onto more lines;
    // the others keep one line.
    void fitRowHeights();

    ProgramForms& m_forms;
    DialogSaveFileChooser m_dialogChooser;
    SaveFileChooser* m_chooser;
    ReportForm& m_form;
    QLabel* m_heading = nullptr;
    QLabel* m_note = nullptr;
    QTableWidget* m_table = nullptr;
    QLineEdit* m_pinionBall = nullptr;
    QLineEdit* m_wheelBall = nullptr;
    QComboBox* m_format = nullptr;
    QLabel* m_result = nullptr;
};

}  // namespace trovana
