#pragma once

// "Export outline": the exact outline of a gear of the pair written to a
// DXF, SVG or CSV file. The choices (gear, format, curves, tolerance) and the
// file dialog are here; the export itself follows the rules in forms.

#include "forms/outline_export.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QFileDialog;
class QLabel;

namespace trovana {

class MainWindowForm;

// The outline export dialog of the main window, created on first use.
class OutlineExportDialog : public QDialog {
    Q_OBJECT

public:
    OutlineExportDialog(MainWindowForm& form, QWidget* parent);

    OutlineExportChoice choice() const;
    // The file dialog, while it is open (for tests).
    QFileDialog* fileDialog() const { return m_fileDialog; }

public slots:
    // Asks for the file (the save dialog confirms overwriting one).
    void chooseFile();
    // Writes the outline into `path`; on success the dialog closes, on a
    // failure it stays open with the reason in a message box.
    void exportTo(const QString& path);

signals:
    // After every attempt: what was written, or why nothing was.
    void exported(bool written, const QString& message);

private:
    // The curves box shows what the format holds: the curves chosen, or
    // chords (disabled) for CSV.
    void showCurvesOfFormat();

    MainWindowForm& m_form;
    QComboBox* m_gear;
    QComboBox* m_format;
    QComboBox* m_curves;
    OutlineForm m_curvesChosen = OutlineForm::Arcs;
    QDoubleSpinBox* m_tolerance;
    QLabel* m_result;
    QFileDialog* m_fileDialog = nullptr;
};

}  // namespace trovana
