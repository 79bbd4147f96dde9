#pragma once

// The program's dialogs for its pair files: the platform's file dialogs,
// the question about unsaved changes and the choice of a stage.

#include "forms/pair_document.h"

class QWidget;

namespace trovana {

class DialogPairFileDialogs : public PairFileDialogs {
public:
    explicit DialogPairFileDialogs(QWidget* parent)
        : m_parent(parent)
    {
    }

    std::optional<std::string> fileToOpen(const std::string& folder) override;
    std::optional<std::string> fileToSave(const std::string& suggested) override;
    Unsaved askAboutUnsavedChanges(const std::string& name) override;
    std::optional<std::size_t> chooseStage(const std::vector<std::string>& stages) override;

private:
    QWidget* m_parent;
};

}  // namespace trovana
