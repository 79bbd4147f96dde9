/*
 * Holds the lists of input that the session types into the program's fields. Good texts are found
 * by the object names of the window and the field, with one common list behind them for a field
 * that has no row; further lists give unsuitable texts and small changes of a number already
 * shown. Each list is a constant built at the first call of its function, so the references handed
 * out stay valid for the rest of the run. The session driver draws from them with a chooser
 * started from its seed, so a changed list can change what a given seed types.
 */
#include "field_texts.h"

#include <cstring>

namespace trovana::driver {

namespace {

// One row of the table. The pointers refer to string literals, so a row owns no text and nothing
// has to be freed.
struct FieldTexts {
    const char* window;
    // Compared whole, so a control inside a group needs the same path that the caller builds, such
    // as "GroupBox1/Edit1", and not just "Edit1".
    const char* field;
    std::vector<const char*> texts;
};

const std::vector<FieldTexts>& table()
{
    static const std::vector<FieldTexts> texts = {
        // The main window: the pair's numbered inputs.
        {"TForm1", "Edit1", {"25", "19", "12", "8", "17", "40", "6", "4", "31"}},
        {"TForm1", "Edit2", {"47", "-47", "61", "-61", "30", "100", "-35", "25", "-90"}},
        {"TForm1", "Edit3", {"4", "2", "1", "0.5", "10", "3.5", "6", "zzq"}},
        {"TForm1", "Edit4", {"0", "0.3", "0.5", "-0.2", "0.1", "1", "-0.5"}},
        {"TForm1", "Edit5", {"0", "-0.2", "0.3", "0.5", "-0.5", "0.8"}},
        {"TForm1", "Edit6", {"0", "15", "10", "25.5", "30", "8.3", "15.3", "45"}},
        {"TForm1", "Edit7", {"20", "14.5", "25", "17.5", "20.3", "30"}},
        {"TForm1", "Edit8", {"1", "1.25", "0.8", "1.1", "0.9"}},
        {"TForm1", "Edit9", {"1", "1.25", "0.8", "1.1", "0.9"}},
        {"TForm1", "Edit10", {"0.25", "0.2", "0.35", "0.167", "0.4"}},
        {"TForm1", "Edit11", {"0.25", "0.2", "0.35", "0.167", "0.4"}},
        {"TForm1", "Edit12", {"0.38", "0.3", "0.2", "0.25", "0.1", "0"}},
        {"TForm1", "Edit13", {"0.38", "0.3", "0.2", "0.25", "0.1", "0"}},
        {"TForm1", "Edit14", {"108", "110", "104", "100", "112", "60"}},
        {"TForm1", "Edit15", {"196", "200", "-180", "190", "-188", "260"}},
        {"TForm1", "Edit16", {"1", "5", "10", "0.5", "30", "90", "2.3"}},
        {"TForm1", "Edit17", {"10", "5", "20", "50", "3"}},
        {"TForm1", "Edit18", {"15", "10", "30", "60", "8"}},
        {"TForm1", "Edit19", {"3", "1", "5", "10", "2"}},
        {"TForm1", "Edit20", {"3", "1", "5", "10", "2"}},
        // A backlash above the module is refused in the field.
        {"TForm1", "Edit21", {"0", "0.1", "0.05", "0.2", "0.3", "0.5", "10"}},
        // The backlash dialog: centre distance, sum of the coefficients, backlash.
        {"TVuleF", "Edit2", {"0", "0.1", "-0.1", "0.5", "-0.3"}},
        {"TVuleF", "Edit3", {"0.1", "0.05", "0.2", "0", "0.5", "1", "10"}},
        // The Fellow cutter: teeth, shift, tip rounding factor.
        {"TForm4", "Edit1", {"35", "20", "17", "25", "40", "12", "60"}},
        {"TForm4", "Edit2", {"0", "0.2", "-0.2", "0.5", "-0.5"}},
        {"TForm4", "Edit3", {"0.38", "0.2", "0", "0.5", "0.1"}},
        // The tool dialog, pinion and wheel: addendum, crest radius, chamfer
        // height and angle, protuberance height and size.
        {"TNastrojDlg", "GroupBox1/Edit1", {"1", "1.25", "1.4", "1.1"}},
        {"TNastrojDlg", "GroupBox1/Edit2", {"0.38", "0.2", "0.3", "0"}},
        {"TNastrojDlg", "GroupBox1/Edit3", {"0.9", "0.8", "1", "0.6"}},
        {"TNastrojDlg", "GroupBox1/Edit4", {"30", "45", "20", "60"}},
        {"TNastrojDlg", "GroupBox1/Edit6", {"0.5", "0.3", "0.8"}},
        {"TNastrojDlg", "GroupBox1/Edit7", {"0.05", "0.02", "0.1", "0"}},
        {"TNastrojDlg", "GroupBox2/Edit8", {"1", "1.25", "1.4", "1.1"}},
        {"TNastrojDlg", "GroupBox2/Edit9", {"0.38", "0.2", "0.3", "0"}},
        {"TNastrojDlg", "GroupBox2/Edit10", {"0.9", "0.8", "1", "0.6"}},
        {"TNastrojDlg", "GroupBox2/Edit11", {"30", "45", "20", "60"}},
        {"TNastrojDlg", "GroupBox2/Edit13", {"0.5", "0.3", "0.8"}},
        {"TNastrojDlg", "GroupBox2/Edit14", {"0.05", "0.02", "0.1", "0"}},
        // The starting position dialog: face width.
        {"TForm3", "Edit1", {"20", "40", "10", "5", "100", "0.5"}},
        // The appearance window's JPEG quality, the chooser's thickness and
        // the outline's tolerance.
        {"TForm5", "GroupBox3/qualityField", {"75", "100", "1", "50", "0", "101"}},
        {"TVzhledPomForm", "PageControl1/qt_tabwidget_stackedwidget/thicknessPage/SpinEdit1", {"1", "2", "3", "5", "10", "0"}},
        {"OutlineExportDialog", "tolerance", {"1.0", "0.5", "10", "100", "0.1", "2.5"}},
    };
    return texts;
}

}  // namespace

// Both names must match, because field names repeat between windows: "Edit2" of TForm1 starts with
// "47", "Edit2" of TVuleF with "0". With two rows for one field the first would win.
const std::vector<const char*>& goodTexts(const QString& window, const QString& field)
{
    // The row is taken by reference; a copy would leave the returned list dangling.
    for (const FieldTexts& t : table())
        if (window == QLatin1String(t.window) && field == QLatin1String(t.field))
            return t.texts;
    // Neither this list nor one in the table is empty, so a caller can pick from the result
    // without a test.
    static const std::vector<const char*> common = {"0", "1", "0.5", "2", "10", "20", "35", "100"};
    return common;
}

const std::vector<const char*>& wrongTexts()
{
    static const std::vector<const char*> texts = {
        "abc", "", "-3", "1e20", "99999999999999999999", "1e-300", "1e300", "0.000000000001",
        "3.14159265358979323846264338", "-0", "1,5", " ", "nan", "inf", "12abc", ".5", "4.", "-1e308",
        "0x10", "+2", "1e308", "-99999999999999999999", "0.00000000000000000000000000001", "123456789.123456789",
    };
    return texts;
}

const std::vector<double>& changeFactors()
{
    // A factor keeps 0 at 0 and -1 turns the sign; 20 times 1.01 gives 20.2.
    static const std::vector<double> factors = {0.5, 0.9, 0.99, 1.01, 1.1, 2, -1};
    return factors;
}

const std::vector<double>& changeSteps()
{
    // A step also moves a shown 0, which no factor can do.
    static const std::vector<double> steps = {-1, -0.1, -0.01, 0.01, 0.1, 1, 5};
    return steps;
}

}  // namespace trovana::driver
