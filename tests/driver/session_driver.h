#pragma once

// A seeded random session on the real program: typed texts, buttons, keys
// pressed and held over the navigation timer's ticks, clicks and drags on
// the picture, resizes, and the dialogs opened and used. Every choice comes
// from the seed and from what the windows show, so two builds that behave
// alike take the same actions; after each action the log gets the action,
// the messages it raised and everything the windows show.

#include "choice.h"
#include "window_dump.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

class QTimer;
class QWidget;

namespace trovana::driver {

class SessionRecord;

struct SessionOptions {
    std::uint64_t seed = 1;
    long actions = 1000;
    QString logFile;
    QString timingFile;
    int pngEvery = 0;
    QString pngFolder;
    QString scratchFolder;
    // Every how many actions the windows' controls and grabs are logged (0:
    // never, only the windows' names; for timing runs).
    int dumpEvery = 1;
    // Under xcb the window system answers later: settling waits for it.
    bool slowWindowSystem = false;
};

// The wall time of the actions, for the end of the session.
struct ActionTimes {
    long count = 0;
    // Of them, the watchdog's: modal windows left open too long or at the end.
    long watchdog = 0;
    long overOneSecond = 0;
    qint64 largestNanoseconds = 0;
    long largestAction = 0;
    QString largestText;
};

class SessionDriver : public QObject {
public:
    SessionDriver(const SessionOptions& options, QWidget* mainWindow, SessionRecord& record, Masks masks);
    ~SessionDriver() override;

    // Runs the session from the application's event loop; the loop ends
    // with it.
    void start();
    bool finished() const { return m_finished; }
    const ActionTimes& times() const { return m_times; }

    // The number and text of the action under way, for the hang watch.
    static long currentAction();
    static QString currentText();

private:
    struct Action {
        long number = 0;
        int level = 0;
        QString text;
        QElapsedTimer clock;
        // The window that was active when the action began.
        QPointer<QWidget> activeBefore;
    };
    // A modal window and the actions inside it. Level 0 is the program
    // without a modal window.
    struct Level {
        QPointer<QWidget> modal;
        QTimer* watcher = nullptr;
        bool acting = false;
        long actions = 0;
        int closeAttempts = 0;
    };

    // --- the structure of the session ---
    void step();
    void runLevel(QWidget* modal);
    void act(int level);
    void watchForModal(int level);
    QWidget* unknownModal() const;
    void flush();
    void settle();
    void tick();
    void closePopups();
    void activateAfterClose(QWidget* closed);
    void activate(QWidget* window);
    void finish();
    void note(const QString& text);

    // --- choosing and doing ---
    void perform(int level);
    std::vector<QWidget*> usableWindows(int level) const;
    void actInMainWindow(QWidget* window);
    void actInWindow(QWidget* window);
    void actInFileDialog(QWidget* window);
    void closeModal(int level);

    void typeIntoField(QWidget* window);
    void typeInto(QWidget* window, QWidget* field);
    QString textFor(QWidget* window, QWidget* field);
    void clickButton(QWidget* window);
    void clickNamed(QWidget* window, const char* name);
    void tapKey(QWidget* window, const std::vector<Qt::Key>& keys);
    void holdKeys(QWidget* window);
    void clickPicture(QWidget* window);
    void dragPicture(QWidget* window);
    void movePicture(QWidget* window);
    void resizeWindow(QWidget* window);
    void tickAlone();
    void openBacklash(QWidget* window);
    void openFellow(QWidget* window);
    void stepSpinBox(QWidget* window);
    void chooseTab(QWidget* window);
    void clickCustom(QWidget* window);
    void chooseInCombo(QWidget* window);
    void closeBox(QWidget* window);

    template <class T>
    std::vector<T*> controls(QWidget* window) const;
    QPoint randomPoint(const QWidget* widget, int margin = 0);
    bool focusIsEnd() const;

    // --- the log ---
    void writeAction(const Action& action, qint64 nanoseconds);
    void writeLine(const QString& line);

    SessionOptions m_options;
    QPointer<QWidget> m_main;
    SessionRecord& m_record;
    Masks m_masks;
    Choice m_choice;
    QTimer* m_navigationTimer = nullptr;
    std::FILE* m_log = nullptr;
    std::FILE* m_timing = nullptr;

    std::vector<Level> m_levels;
    std::optional<Action> m_pending;
    long m_started = 0;
    long m_outlineFiles = 0;
    bool m_finished = false;
    ActionTimes m_times;

    class EventCounter;
    EventCounter* m_counter = nullptr;
};

}  // namespace trovana::driver
