#include "ui/program_windows.h"

#include "ui/help_window.h"
#include "ui/main_window.h"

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

}  // namespace trovana
