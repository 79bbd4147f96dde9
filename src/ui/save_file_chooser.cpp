/*
 * Runs a modal save dialog built from the settings, and runs it again until the user cancels or
 * names a file in an existing folder.
 */
#include "ui/save_file_chooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace trovana {

std::optional<QString> DialogSaveFileChooser::choose(QWidget* parent, const SaveDialogSettings& settings)
{
    QFileDialog dialog(parent, QString::fromStdString(settings.title), QString::fromStdString(settings.folder));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const std::string& f : settings.filters)
        filters.push_back(QString::fromStdString(f));
    dialog.setNameFilters(filters);
    // filterIndex counts from 1: 2 selects filters[1], while 0 or a number past the list leaves
    // the dialog's own selection.
    if (settings.filterIndex >= 1 && settings.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[settings.filterIndex - 1]);
    dialog.setDefaultSuffix(QString::fromStdString(settings.defaultSuffix));
    dialog.selectFile(QString::fromStdString(settings.fileName));
    // The same dialog object runs again after the warning, so its filters and suffix need no
    // second setup.
    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        const QString file = dialog.selectedFiles().first();
        const QFileInfo info(file);
        // Only the folder has to exist; the file may be new.
        if (info.absoluteDir().exists())
            return file;
        QMessageBox::warning(&dialog, dialog.windowTitle(),
                             QStringLiteral("The folder %1 does not exist.")
                                 .arg(QDir::toNativeSeparators(info.absolutePath())));
    }
}

}  // namespace trovana
