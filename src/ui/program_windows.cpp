#include "ui/program_windows.h"

#include "ui/appearance_window.h"
#include "ui/colouring_window.h"
#include "ui/help_window.h"
#include "ui/main_window.h"
#include "ui/starting_position_dialog.h"
#include "ui/style_chooser.h"

#include <QApplication>
#include <QPushButton>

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

ProgramWindows::ProgramWindows(ColourPicker* colourPicker, SaveFileChooser* saveFileChooser,
                               PairFileDialogs* pairFileDialogs)
    : m_colourPicker(colourPicker ? *colourPicker : m_dialogColourPicker)
    , m_saveFileChooser(saveFileChooser ? *saveFileChooser : m_dialogSaveFileChooser)
    , m_pairFileDialogs(pairFileDialogs)
{
}

void ProgramWindows::create(MainWindow& mainWindow)
{
    mainWindow.setHost(this);
    mainWindow.setPairFileDialogs(m_pairFileDialogs);
    // One line per window, in this order: the help window (HelpWindow),
    // the starting position dialog (StartingPositionDialog), the Fellow
    // cutter dialog (FellowCutterDialog), the appearance window
    // (AppearanceWindow), its style chooser (StyleChooser), the colouring
    // window (ColouringWindow), the backlash dialog (BacklashDialog), the
    // backlash help (BacklashHelpWindow), the tool dialog (ToolDialog).
    m_mainWindow = &mainWindow;
    m_help = createHidden<HelpWindow>(mainWindow);
    m_startingPosition = createHidden<StartingPositionDialog>(mainWindow, mainWindow);
    m_fellowCutter = createHidden<FellowCutterDialog>(mainWindow, mainWindow.forms());
    m_appearance = createHidden<AppearanceWindow>(mainWindow, mainWindow, m_colourPicker, m_saveFileChooser);
    // The chooser belongs to the appearance window: shown, it keeps that
    // window, not the main one, just below it.
    m_styleChooser = new StyleChooser(mainWindow.forms(), m_colourPicker, m_appearance);
    m_styleChooser->hide();
    m_colouring = createHidden<ColouringWindow>(mainWindow, mainWindow, m_colourPicker);
    m_backlash = createHidden<BacklashDialog>(mainWindow, mainWindow);
    // A window of the backlash dialog, so that it stays usable while the
    // dialog waits.
    m_backlashHelp = new BacklashHelpWindow(m_backlash);
    m_backlashHelp->hide();
    m_backlash->setHelpWindow(m_backlashHelp);
    m_tool = createHidden<ToolDialog>(mainWindow, mainWindow.forms());
    mainWindow.watchToolClearButton(m_tool->clearButton());
    m_tool->setHelpOpener([this](int topic) { return showHelpTopic(topic); });
    m_appearance->setStyleChooser(m_styleChooser);
    m_appearance->setColouringWindow(m_colouring);
    m_colouring->setAppearanceWindow(m_appearance);
}

void ProgramWindows::showHelp()
{
    if (!m_help)
        return;
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
}

void ProgramWindows::showAppearance()
{
    if (m_appearance)
        m_appearance->showWindow();
}

void ProgramWindows::showBacklashDialog()
{
    if (m_backlash)
        m_backlash->runModal();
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

void ProgramWindows::showToolDialog()
{
    if (m_tool)
        m_tool->showModal();
}

bool ProgramWindows::showHelpTopic(int topic)
{
    if (!m_mainWindow)
        return false;
    // The book belongs to the modal dialog that asks for it, so that the
    // dialog does not block it; otherwise to the main window.
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner)
        owner = m_mainWindow;
    if (!m_helpBook)
        m_helpBook = new HelpBookWindow(owner);
    else if (m_helpBook->parentWidget() != owner)
        m_helpBook->setParent(owner, m_helpBook->windowFlags());
    return m_helpBook->showTopic(topic);
}

// --- the Fellow cutter dialog ---

void ProgramWindows::showFellowDialog()
{
    if (m_fellowCutter)
        m_fellowCutter->exec();
}

bool ProgramWindows::fellowDialogActive() const
{
    return m_fellowCutter && m_fellowCutter->isVisible()
        && (m_fellowCutter->isActiveWindow() || QApplication::activeModalWidget() == m_fellowCutter);
}

}  // namespace trovana

