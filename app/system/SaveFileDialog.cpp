// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/system/SaveFileDialog.h"

#include "app/system/MessageBox.h"
#include "app/system/TNameIconProvider.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

TSaveDialogChooser& Chooser() {
    static TSaveDialogChooser chooser;
    return chooser;
}

// A file nobody may write to, as the system's read-only attribute would mark it.
bool IsReadOnlyFile(const QString& path) {
    const QFileInfo file(path);
    constexpr QFileDevice::Permissions AnyWrite =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return file.isFile() && (!file.isWritable() || !(file.permissions() & AnyWrite));
}

// "csv" of "\"CSV\" (*.csv)": the first pattern's extension.
QString ExtensionOf(const QString& filter) {
    const qsizetype star = filter.indexOf("*.");
    if (star < 0) return {};
    QString extension = filter.mid(star + 2);
    extension.truncate(extension.indexOf(QRegularExpression("[ ;)]")));
    return extension;
}

std::optional<QString> Choose(QFileDialog& dialog) {
    if (Chooser()) return Chooser()(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first();
}

} // namespace

std::optional<QString> ExecuteSaveDialog(QWidget* owner, TSaveDialog& settings, const QString& folder) {
    // Qt's own dialog, which draws its list with an icon provider that goes by
    // the names and never opens a file; the folder only once that is set.
    QFileDialog dialog(owner, settings.Title);
#ifndef _WIN32
    dialog.setOption(QFileDialog::DontUseNativeDialog);
#endif
    dialog.setIconProvider(TNameIconProvider::Shared());
    dialog.setDirectory(folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(settings.DefaultExt);
    dialog.setNameFilter(settings.Filter);
    const QStringList filters = dialog.nameFilters();
    if (settings.FilterIndex >= 1 && settings.FilterIndex <= filters.size())
        dialog.selectNameFilter(filters[settings.FilterIndex - 1]);
    if (settings.FilterIndex > 1) dialog.setDefaultSuffix(ExtensionOf(dialog.selectedNameFilter()));
    QObject::connect(&dialog, &QFileDialog::filterSelected,
                     [&dialog](const QString& filter) { dialog.setDefaultSuffix(ExtensionOf(filter)); });
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !settings.OverwritePrompt);
    // Qt's dialog has no read-only check box: HideReadOnly holds as it is.
    dialog.selectFile(settings.FileName);
    for (;;) {
        const std::optional<QString> chosen = Choose(dialog);
        if (!chosen) return std::nullopt;
        if (settings.NoReadOnlyReturn && IsReadOnlyFile(*chosen)) {
            ShowMessageBox(&dialog, settings.Title,
                           *chosen + "\nThis file is read-only. Choose another name.", QMessageBox::Warning);
            dialog.selectFile(QFileInfo(*chosen).fileName());
            continue;
        }
        settings.FileName = *chosen;
        settings.FilterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
        if (settings.FilterIndex < 1) settings.FilterIndex = 1;
        return chosen;
    }
}

void SetSaveDialogChooser(TSaveDialogChooser chooser) {
    Chooser() = std::move(chooser);
}
