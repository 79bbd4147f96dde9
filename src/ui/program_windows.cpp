#include "ui/program_windows.h"

#include "ui/help_window.h"
#include "ui/main_window.h"
#include "ui/starting_position_dialog.h"

#include <QApplication>

#include <utility>

namespace trovana {

namespace {

// A window of its own kept above the main window, not a child widget,
// hidden until it is asked for.
template <class Window, class... Args>
Window* createHidden(MainWindow& mainWindow, Args&&... args)
{
    auto* window = new Window(std::forward<Args>(args)..., &mainWindow);
    window->hide();
    return window;
}

}  // namespace

void ProgramWindows::create(MainWindow& mainWindow)
{
    mainWindow.setHooks(this);
    // One line per window, in this order: the help window (HelpWindow),
    // the starting position dialog (StartingPositionDialog), the Fellow
    // cutter dialog (FellowCutterDialog), the appearance window
    // (AppearanceWindow), its style chooser (StyleChooser), the colouring
    // window (ColouringWindow), the backlash dialog (BacklashDialog), the
    // backlash help (BacklashHelpWindow), the tool dialog (ToolDialog).
    m_help = createHidden<HelpWindow>(mainWindow);
    m_startingPosition = createHidden<StartingPositionDialog>(mainWindow, mainWindow);
    m_fellowCutter = createHidden<FellowCutterDialog>(mainWindow, mainWindow.form());
    m_backlash = createHidden<BacklashDialog>(mainWindow, mainWindow);
    // A window of the backlash dialog, so that it stays usable while the
    // dialog waits.
    m_backlashHelp = new BacklashHelpWindow(m_backlash);
    m_backlashHelp->hide();
    m_backlash->setHelpWindow(m_backlashHelp);
}

void ProgramWindows::showHelp()
{
    if (!m_help)
        return;
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
}

void ProgramWindows::showBacklashDialog()
{
    if (!m_backlash)
        return;
    m_backlash->form().show();
    m_backlash->exec();
}

void ProgramWindows::checkDefaultBacklashChoices()
{
    if (m_backlash)
        m_backlash->form().checkZeroBacklashChoices();
}

void ProgramWindows::showStartPositionDialog()
{
    if (m_startingPosition)
        m_startingPosition->showBesideMainWindow();
}

bool ProgramWindows::startPositionVisible() const
{
    return m_startingPosition && m_startingPosition->isVisible();
}

void ProgramWindows::refreshStartPosition()
{
    if (m_startingPosition)
        m_startingPosition->form().refreshAfterInput();
}

void ProgramWindows::uncheckShowZone()
{
    if (m_startingPosition)
        m_startingPosition->form().uncheckZone();
}

void ProgramWindows::showDialogAngles(const AngleDisplays& displays)
{
    if (m_startingPosition)
        m_startingPosition->form().showAngleTexts(displays);
}

// --- the Fellow cutter dialog ---

void ProgramWindows::showFellowDialog()
{
    if (m_fellowCutter)
        m_fellowCutter->exec();
}

void ProgramWindows::refreshCutterDialog()
{
    if (m_fellowCutter)
        m_fellowCutter->form().refreshCutterDialog();
}

void ProgramWindows::setFullRoundTipChecked(bool checked)
{
    if (m_fellowCutter)
        m_fellowCutter->form().setTipRounding(checked ? TipRounding::FullyRounded : TipRounding::AsTyped);
}

void ProgramWindows::showCutterTeeth(double z0)
{
    if (m_fellowCutter)
        m_fellowCutter->form().showCutterTeeth(z0);
}

bool ProgramWindows::fellowDialogActive() const
{
    return m_fellowCutter && m_fellowCutter->isVisible()
        && (m_fellowCutter->isActiveWindow() || QApplication::activeModalWidget() == m_fellowCutter);
}

void ProgramWindows::focusCutterShift()
{
    if (m_fellowCutter)
        m_fellowCutter->form().putFocusInField(FellowCutterForm::kShiftField);
}

}  // namespace trovana
