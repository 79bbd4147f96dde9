// trovana_session_driver: a seeded random session on the real program.
//
//   trovana_session_driver --seed N --actions K --log FILE [--timing FILE]
//                          [--png-every M DIR] [--dump-every D] [--scratch DIR]
//                          [--hang-seconds S]
//
// Offscreen unless QT_QPA_PLATFORM says otherwise (e.g. xcb under xvfb-run).

#include "choice.h"
#include "qt_messages.h"
#include "session_driver.h"
#include "session_program.h"

#include <QApplication>
#include <QColor>
#include <QCursor>
#include <QDir>
#include <QScreen>
#include <QStyleHints>
#include <QTest>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

using namespace trovana::driver;

namespace {

[[noreturn]] void usage(const char* problem)
{
    std::cerr << "trovana_session_driver: " << problem << "\n"
              << "usage: trovana_session_driver --seed N --actions K --log FILE [--timing FILE]\n"
              << "                              [--png-every M DIR] [--dump-every D] [--scratch DIR]\n"
              << "                              [--hang-seconds S]\n";
    std::exit(2);
}

struct Arguments {
    SessionOptions session;
    int hangSeconds = 300;
};

Arguments parse(int argc, char* argv[])
{
    Arguments a;
    auto value = [&](int& i) -> std::string {
        if (i + 1 >= argc)
            usage("an option lacks its value");
        return argv[++i];
    };
    auto number = [&](int& i) -> long long {
        const std::string v = value(i);
        char* end = nullptr;
        const long long n = std::strtoll(v.c_str(), &end, 10);
        if (v.empty() || *end != '\0' || n < 0)
            usage("a count must be a whole number of at least 0");
        return n;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--seed")
            a.session.seed = static_cast<std::uint64_t>(number(i));
        else if (option == "--actions")
            a.session.actions = static_cast<long>(number(i));
        else if (option == "--log")
            a.session.logFile = QString::fromStdString(value(i));
        else if (option == "--timing")
            a.session.timingFile = QString::fromStdString(value(i));
        else if (option == "--png-every") {
            a.session.pngEvery = static_cast<int>(number(i));
            a.session.pngFolder = QString::fromStdString(value(i));
        } else if (option == "--scratch")
            a.session.scratchFolder = QString::fromStdString(value(i));
        else if (option == "--dump-every")
            a.session.dumpEvery = static_cast<int>(number(i));
        else if (option == "--hang-seconds")
            a.hangSeconds = static_cast<int>(number(i));
        else
            usage(("unknown option " + option).c_str());
    }
    if (a.session.logFile.isEmpty())
        usage("--log is missing");
    if (a.session.timingFile.isEmpty())
        a.session.timingFile = a.session.logFile + QStringLiteral(".timing");
    return a;
}

// Aborts the session when one action runs for longer than `seconds`: a hang
// of the program, which the log then ends in.
void watchForHang(int seconds, const std::atomic<bool>& done)
{
    using Clock = std::chrono::steady_clock;
    long seen = -1;
    Clock::time_point since = Clock::now();
    while (!done) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const long now = SessionDriver::currentAction();
        if (now != seen) {
            seen = now;
            since = Clock::now();
        } else if (Clock::now() - since > std::chrono::seconds(seconds)) {
            std::cerr << "trovana_session_driver: action " << now << " has run for more than " << seconds
                      << " s: " << SessionDriver::currentText().toStdString() << std::endl;
            std::_Exit(3);
        }
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    Arguments arguments = parse(argc, argv);
    passOnQtMessages();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // A text cursor that blinks would make every grab a matter of time.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    SessionOptions& options = arguments.session;
    options.slowWindowSystem = QGuiApplication::platformName() == QLatin1String("xcb");

    // The scratch folder takes the files the session saves; it starts empty.
    // Its name shows in messages and so in the grabs: it is the same for
    // every run of a seed (two runs of one seed at once need --scratch).
    const bool ownScratch = options.scratchFolder.isEmpty();
    if (ownScratch)
        options.scratchFolder = QDir::temp().filePath(QStringLiteral("trovana-session-seed-%1").arg(options.seed));
    QDir(options.scratchFolder).removeRecursively();
    QDir().mkpath(options.scratchFolder);
    options.scratchFolder = QDir(options.scratchFolder).canonicalPath();
    if (options.pngEvery > 0)
        QDir().mkpath(options.pngFolder);

    // The colour and save dialogs are answered from a sequence of their own,
    // so that the actions stay the same however often they are asked.
    Choice answers(options.seed ^ 0x9e3779b97f4a7c15ULL);
    long savedPictures = 0;
    SessionAnswers sessionAnswers;
    sessionAnswers.colour = [&answers](const QColor& initial) -> std::optional<QColor> {
        static const std::vector<QColor> palette = {
            QColor(255, 0, 0), QColor(0, 128, 0), QColor(0, 0, 255), QColor(255, 255, 0), QColor(0, 0, 0),
            QColor(255, 255, 255), QColor(128, 0, 128), QColor(0, 255, 255), QColor(192, 192, 192), QColor(12, 34, 56),
        };
        const int kind = answers.index(100);
        if (kind < 25)
            return std::nullopt;
        if (kind < 35)
            return initial;
        return answers.pick(palette);
    };
    const QString scratch = options.scratchFolder;
    sessionAnswers.saveFile = [&answers, &savedPictures, scratch](const std::string&,
                                                                  const std::string& suffix) -> std::optional<QString> {
        if (answers.percent(30))
            return std::nullopt;
        return QDir(scratch).filePath(
            QStringLiteral("picture-%1.%2").arg(++savedPictures).arg(QString::fromStdString(suffix).toLower()));
    };

    std::unique_ptr<SessionProgram> program = startProgram(sessionAnswers);
    QWidget* main = program->mainWindow();
    if (options.slowWindowSystem)
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            QCursor::setPos(screen->geometry().bottomRight());
    // Without a window manager nobody else gives the window the focus.
    main->activateWindow();
    if (!QTest::qWaitForWindowExposed(main, 10000) || !QTest::qWaitForWindowActive(main, 10000))
        std::cerr << "trovana_session_driver: the main window did not become active" << std::endl;

    // Where the session runs shows in some texts (saved files, the program's
    // folder); the log says <scratch>, <program>, <cwd> and <home> instead.
    Masks masks = {
        {options.scratchFolder, QStringLiteral("<scratch>")},
        {QCoreApplication::applicationDirPath(), QStringLiteral("<program>")},
        {QDir::currentPath(), QStringLiteral("<cwd>")},
        {QDir::homePath(), QStringLiteral("<home>")},
    };
    std::stable_sort(masks.begin(), masks.end(), [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });

    int status = 0;
    {
        SessionDriver driver(options, main, program->record(), masks);
        std::atomic<bool> done{false};
        std::thread hangWatch(watchForHang, arguments.hangSeconds, std::cref(done));
        driver.start();
        application.exec();
        done = true;
        hangWatch.join();

        const ActionTimes& t = driver.times();
        const QString summary =
            QStringLiteral("actions %1 (%6 of them by the watchdog)\nlargest action time %2 ms (action %3: %4)\n"
                           "actions over 1 s %5\n")
                .arg(t.count)
                .arg(double(t.largestNanoseconds) / 1e6, 0, 'f', 1)
                .arg(t.largestAction)
                .arg(t.largestText)
                .arg(t.overOneSecond)
                .arg(t.watchdog);
        std::cout << summary.toStdString();
        if (std::FILE* f = std::fopen(QFile::encodeName(options.timingFile + QStringLiteral(".summary")).constData(), "w")) {
            std::fputs(summary.toUtf8().constData(), f);
            std::fclose(f);
        }
        if (!driver.finished()) {
            std::cerr << "trovana_session_driver: the program ended before the session did" << std::endl;
            status = 1;
        }
    }
    program.reset();
    if (ownScratch)
        QDir(options.scratchFolder).removeRecursively();
    return status;
}
