#include "ui/program_windows.h"

#include "ui/help_window.h"
#include "ui/main_window.h"

namespace trovana {

void ProgramWindows::create(MainWindow& mainWindow)
{
    mainWindow.setHooks(this);
    // A window of its own kept above the main window, not a child widget.
    m_help = new HelpWindow(&mainWindow);
    m_help->hide();
}

void ProgramWindows::showHelp()
{
    if (!m_help)
        return;
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
}

}  // namespace trovana
