#include "model/gear_pair_state.h"
#include "ui/main_window.h"
#include "ui/program_windows.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    trovana::GearPairState state;
    trovana::ProgramWindows windows;
    // The main window comes first and is the application's main window; its
    // creation touches no other window. The others follow, hidden.
    trovana::MainWindow mainWindow(state, nullptr, &windows);
    windows.create(mainWindow);
    mainWindow.show();
    return application.exec();
}
