#include "command_line.h"
#include "model/gear_pair_state.h"
#include "picture/report_pdf.h"
#include "ui/main_window.h"
#include "ui/program_icon.h"
#include "ui/program_windows.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>

#include <iostream>

namespace {

// Qt's note that a desktop session's runtime folder is missing says nothing
// about the report: a command line run without a session leaves it out.
void quietAboutTheSession(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QStringLiteral("QStandardPaths:")))
        return;
    qt_message_output(type, context, message);
}

// A PDF report needs the fonts of the window system but no display: the
// offscreen platform gives them.
std::string printReportPdf(const trovana::ReportTable& table, const std::string& path)
{
    const QtMessageHandler before = qInstallMessageHandler(quietAboutTheSession);
    char program[] = "trovana";
    char platformOption[] = "-platform";
    char offscreen[] = "offscreen";
    char* arguments[] = {program, platformOption, offscreen, nullptr};
    int count = 3;
    std::string error;
    {
        QGuiApplication application(count, arguments);
        error = trovana::writeReportPdf(table, path);
    }
    qInstallMessageHandler(before);
    return error;
}

}  // namespace

int main(int argc, char* argv[])
{
    // --version, --help, the outline export and the report need no
    // display: they run before any window-system object exists.
    const trovana::CommandLine command = trovana::parseCommandLine(argc, argv);
    if (command.kind != trovana::CommandLine::Kind::Window)
        return trovana::runCommandLine(command, std::cout, std::cerr, printReportPdf);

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
    // The pair of a file given, once the window stands: its messages have
    // the window to belong to. A file that cannot be read leaves the
    // default pair.
    if (!command.pairFile.empty())
        QTimer::singleShot(0, &mainWindow, [&] {
            mainWindow.openPairFile(command.pairFile, command.stage.empty()
                                                          ? std::nullopt
                                                          : trovana::stagePlace(command.stage));
        });
    return application.exec();
}
