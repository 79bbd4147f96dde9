#pragma once

#include "model/reporter.h"

#include <functional>

class QWidget;

namespace trovana {

// The program's Reporter: every message is a modal box with one OK button
// and the program's caption; requests go to the handler the main window
// installs.
class MessageBoxReporter : public Reporter {
public:
    explicit MessageBoxReporter(QWidget* parent = nullptr);

    void setParentWidget(QWidget* parent) { m_parent = parent; }
    void setRequestHandler(std::function<void(const Request&)> handler) { m_requestHandler = std::move(handler); }

protected:
    void showMessage(Caption caption, std::string_view text) override;
    void handleRequest(const Request& request) override;

private:
    // The active window of the program, or the parent given.
    QWidget* owner() const;

    QWidget* m_parent;
    std::function<void(const Request&)> m_requestHandler;
};

}  // namespace trovana
