#include "command_line.h"
#include "model/gear_pair_state.h"
#include "ui/main_window.h"
#include "ui/program_icon.h"
#include "ui/program_windows.h"

#include <QApplication>

#include <iostream>

int main(int argc, char* argv[])
{
    // --version, --help and the outline export need no display: they run
    // before any window-system object exists.
    const trovana::CommandLine command = trovana::parseCommandLine(argc, argv);
    if (command.kind != trovana::CommandLine::Kind::Window)
        return trovana::runCommandLine(command, std::cout, std::cerr);

    QApplication application(argc, argv);
    application.setWindowIcon(trovana::programIcon());
    // The desktop entry, so that the desktop shows the window under its name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("trovana"));
    trovana::GearPairState state;
    trovana::ProgramWindows windows;
    // The main window comes first and is the application's main window; its
    // creation touches no other window. The others follow, hidden.
    trovana::MainWindow mainWindow(state, nullptr, &windows);
    windows.create(mainWindow);
    mainWindow.show();
    return application.exec();
}
