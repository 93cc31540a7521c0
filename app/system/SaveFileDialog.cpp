// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/system/SaveFileDialog.h"

#include "app/system/MessageBox.h"
#include "app/system/TNameIconProvider.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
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

// "html" and "htm" of "HTML (*.html *.htm)": the patterns' extensions.
QStringList ExtensionsOf(const QString& filter) {
    static const QRegularExpression pattern("\\*\\.([^ ;)]+)");
    QStringList extensions;
    for (const QRegularExpressionMatch& match : pattern.globalMatch(filter))
        extensions << match.captured(1);
    return extensions;
}

QString ExtensionOf(const QString& filter) {
    return ExtensionsOf(filter).value(0);
}

// The type (from 1) whose extension the name ends in, letter case aside; 0 for none.
int TypeOfName(const QStringList& filters, const QString& path) {
    const QString name = QFileInfo(path).fileName();
    for (qsizetype type = 0; type < filters.size(); ++type)
        for (const QString& extension : ExtensionsOf(filters[type]))
            if (name.size() > extension.size() + 1 && name.endsWith("." + extension, Qt::CaseInsensitive))
                return static_cast<int>(type) + 1;
    return 0;
}

int ChosenType(const QFileDialog& dialog) {
    return static_cast<int>(dialog.nameFilters().indexOf(dialog.selectedNameFilter())) + 1;
}

// The path with the chosen type's extension unless it ends in a known one or
// names what exists (a file picked in the list, a device, a folder for the
// dialog to go into).
QString WithExtension(const QFileDialog& dialog, const QString& path) {
    const QStringList filters = dialog.nameFilters();
    if (path.isEmpty() || TypeOfName(filters, path) > 0 || QFileInfo::exists(path)) return path;
    const QString extension = ExtensionOf(filters.value(ChosenType(dialog) - 1));
    return extension.isEmpty() ? path : path + "." + extension;
}

// Qt's dialog adds its default extension only to a name without a dot, and
// asks before replacing the name as typed: the name gets its extension here
// first, so that the question is about the file that will be written.
class TSaveFileDialog final : public QFileDialog {
  public:
    using QFileDialog::QFileDialog;

    // Choosing a type, Qt's dialog swaps what it takes for the name's
    // extension: "Mr. Big Report" would become "Mr.json". A name without a
    // known extension keeps its text; the type's extension comes on accepting.
    void KeepNamesOnTypeChange() {
        auto* name = findChild<QLineEdit*>("fileNameEdit");
        auto* types = findChild<QComboBox*>("fileTypeCombo");
        if (name == nullptr || types == nullptr) return; // the system's own dialog
        // The index changes before Qt's dialog hears of the choice.
        QObject::connect(types, &QComboBox::currentIndexChanged, this,
                         [this, name] { Before = name->text(); });
        QObject::connect(this, &QFileDialog::filterSelected, this, [this, name] {
            if (name->text() != Before && TypeOfName(nameFilters(), Before) == 0) name->setText(Before);
        });
    }

    void accept() override {
        const QStringList files = selectedFiles();
        auto* name = findChild<QLineEdit*>("fileNameEdit");
        if (files.size() == 1 && name != nullptr) {
            // Into the name field itself: selectFile leaves a field that has the focus alone.
            const QString named = WithExtension(*this, files[0]);
            if (named != files[0]) name->setText(QFileInfo(named).fileName());
        }
        QFileDialog::accept();
    }

  private:
    QString Before;
};

std::optional<QString> Choose(QFileDialog& dialog) {
    if (Chooser()) return Chooser()(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first();
}

} // namespace

std::optional<QString> ExecuteSaveDialog(QWidget* owner, TSaveDialog& settings, const QString& folder) {
    // Qt's own dialog, which draws its list with an icon provider that goes by
    // the names and never opens a file; the folder only once that is set.
    TSaveFileDialog dialog(owner, settings.Title);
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
    dialog.KeepNamesOnTypeChange();
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !settings.OverwritePrompt);
    // Qt's dialog has no read-only check box: HideReadOnly holds as it is.
    dialog.selectFile(settings.FileName);
    for (;;) {
        std::optional<QString> chosen = Choose(dialog);
        if (!chosen) return std::nullopt;
        // Qt's own dialog has added the extension before its question; the
        // system's dialog asked about the name without it.
        const QString named = WithExtension(dialog, *chosen);
        const bool renamed = named != *chosen;
        *chosen = named;
        if (renamed && settings.OverwritePrompt && QFileInfo::exists(*chosen) &&
            !AskMessageBox(&dialog, settings.Title,
                           QFileInfo(*chosen).fileName() + " already exists.\nDo you want to replace it?")) {
            dialog.selectFile(QFileInfo(*chosen).fileName());
            continue;
        }
        if (settings.NoReadOnlyReturn && IsReadOnlyFile(*chosen)) {
            ShowMessageBox(&dialog, settings.Title,
                           *chosen + "\nThis file is read-only. Choose another name.", QMessageBox::Warning);
            dialog.selectFile(QFileInfo(*chosen).fileName());
            continue;
        }
        settings.FileName = *chosen;
        settings.FilterIndex = TypeOfName(filters, *chosen);
        if (settings.FilterIndex < 1) settings.FilterIndex = ChosenType(dialog);
        if (settings.FilterIndex < 1) settings.FilterIndex = 1;
        return chosen;
    }
}

void SetSaveDialogChooser(TSaveDialogChooser chooser) {
    Chooser() = std::move(chooser);
}
