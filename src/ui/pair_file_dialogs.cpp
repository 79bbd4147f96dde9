/*
 * Puts each question about a pair file in a modal dialog over m_parent and returns the answer once
 * it closes. Cancelling gives nullopt, or Unsaved::Cancel for the question about unsaved changes,
 * so a caller can tell it from an answer. Paths and names are std::string towards the caller and
 * QString towards Qt.
 */
#include "ui/pair_file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

namespace trovana {

namespace {

QString filter() { return QString::fromLatin1(PairDocumentForm::kFileFilter); }

// An empty place means the home directory; otherwise it is used as given, a folder when opening
// and a suggested file when saving.
QString startIn(const std::string& place)
{
    return place.empty() ? QDir::homePath() : QString::fromStdString(place);
}

}  // namespace

std::optional<std::string> DialogPairFileDialogs::fileToOpen(const std::string& folder)
{
    const QString file = QFileDialog::getOpenFileName(m_parent, QStringLiteral("Open a gear pair"), startIn(folder), filter());
    if (file.isEmpty())
        return std::nullopt;
    return file.toStdString();
}

std::optional<std::string> DialogPairFileDialogs::fileToSave(const std::string& suggested)
{
    QFileDialog dialog(m_parent, QStringLiteral("Save the gear pair"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(filter());
    // Added when the typed name has no suffix: gears becomes gears.rexsj.
    dialog.setDefaultSuffix(QStringLiteral("rexsj"));
    dialog.selectFile(startIn(suggested));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

PairFileDialogs::Unsaved DialogPairFileDialogs::askAboutUnsavedChanges(const std::string& name)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Unsaved changes"),
                    QStringLiteral("The gear pair %1 has changes that are not saved.").arg(QString::fromStdString(name)),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, m_parent);
    box.setInformativeText(QStringLiteral("Save them first?"));
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    case QMessageBox::Save:
        return Unsaved::Save;
    case QMessageBox::Discard:
        return Unsaved::Discard;
    // Escape and closing the box end here as well, so changes are dropped only on an explicit
    // Discard.
    default:
        return Unsaved::Cancel;
    }
}

std::optional<std::size_t> DialogPairFileDialogs::chooseStage(const std::vector<std::string>& stages)
{
    QStringList items;
    for (const std::string& s : stages)
        items << QString::fromStdString(s);
    bool ok = false;
    // The 0 preselects the first stage, and false keeps the text from being edited, so an accepted
    // text is one of the items.
    const QString chosen = QInputDialog::getItem(m_parent, QStringLiteral("Choose a stage"),
                                                 QStringLiteral("The file holds several cylindrical stages:"), items,
                                                 0, false, &ok);
    if (!ok)
        return std::nullopt;
    return static_cast<std::size_t>(items.indexOf(chosen));
}

}  // namespace trovana
