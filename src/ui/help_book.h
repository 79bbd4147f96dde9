#pragma once

#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

class QPushButton;

namespace trovana {

// The pages of the help book, with the figures the program draws itself:
// "figure:rack-tool" is a rack tool with a chamfering edge and a
// protuberance, dimensioned.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT

public:
    explicit HelpBrowser(QWidget* parent = nullptr);

    QVariant loadResource(int type, const QUrl& name) override;
};

// The program's help: a contents page and its topics (1 the gear pair's
// inputs and results, 2 the picture and its keys, 3 the rack tools, 4 the
// backlash methods), with links between them. Not modal.
class HelpBookWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int kContents = 0;

    explicit HelpBookWindow(QWidget* parent = nullptr);

    // The page of a topic (kContents for the contents).
    static QUrl topicUrl(int topic);
    // Shows the window at `topic`. False, and nothing shown, when the book
    // has no such page.
    bool showTopic(int topic);

    HelpBrowser* browser() const { return m_browser; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    HelpBrowser* m_browser = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_forward = nullptr;
};

}  // namespace trovana
