#include "model/gear_pair_state.h"
#include "ui/main_window.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    trovana::GearPairState state;
    trovana::TForm1 mainWindow(state);
    mainWindow.show();
    return application.exec();
}
