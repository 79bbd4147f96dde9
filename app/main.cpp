#include "model/gear_pair_state.h"
#include "ui/main_window.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    trovana::GearPairState state;
    // The main window comes first and is the program's main form; the other
    // windows are created after it, hidden, in this order: help, starting
    // position, Fellow cutter, appearance, choose, colouring, backlash,
    // backlash help, tool.
    trovana::TForm1 mainWindow(state);
    mainWindow.show();
    return application.exec();
}
