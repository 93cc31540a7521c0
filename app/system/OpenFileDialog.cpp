// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/system/OpenFileDialog.h"

#include "app/system/TNameIconProvider.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QUrl>

namespace {

TOpenDialogChooser& Chooser() {
    static TOpenDialogChooser chooser;
    return chooser;
}

struct TCaption {
    unsigned Number;
    const char* Text;
};

constexpr TCaption Captions[] = {
    {874, "Thai (Windows-874)"},
    {1250, "Central European (Windows-1250)"},
    {1251, "Cyrillic (Windows-1251)"},
    {1252, "Western European (Windows-1252)"},
    {1253, "Greek (Windows-1253)"},
    {1254, "Turkish (Windows-1254)"},
    {1255, "Hebrew (Windows-1255)"},
    {1256, "Arabic (Windows-1256)"},
    {1257, "Baltic (Windows-1257)"},
    {1258, "Vietnamese (Windows-1258)"},
    {932, "Japanese (Shift JIS, 932)"},
    {936, "Chinese Simplified (GBK, 936)"},
    {949, "Korean (949)"},
    {950, "Chinese Traditional (Big5, 950)"},
    {65001, "Unicode (UTF-8)"},
};

} // namespace

QString CodePageCaption(platform::TCodePageChoice choice) {
    for (const TCaption& caption : Captions)
        if (caption.Number == choice) return caption.Text;
    return QStringLiteral("Automatic");
}

void SetOpenDialogChooser(TOpenDialogChooser chooser) {
    Chooser() = std::move(chooser);
}

std::optional<TOpenChoice> ExecuteOpenDialog(QWidget* owner, const QString& folder, const QStringList& recent,
                                             platform::TCodePageChoice codePage) {
    QFileDialog dialog(owner, QStringLiteral("Open a database"));
    // Qt's own dialog everywhere: the code-page box goes into its layout.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(TNameIconProvider::Shared());
    dialog.setDirectory(folder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("CD Player database (cdplayer.ini *.ini);;All files (*)"));
    // The folders of the files opened last among the places to go.
    QList<QUrl> places = dialog.sidebarUrls();
    for (const QString& path : recent) {
        const QUrl place = QUrl::fromLocalFile(QFileInfo(path).absolutePath());
        if (!places.contains(place)) places.append(place);
    }
    dialog.setSidebarUrls(places);

    auto* box = new QComboBox(&dialog);
    box->setObjectName("CodePageBox");
    box->setAccessibleName(QStringLiteral("Code page"));
    box->addItem(CodePageCaption(platform::AutoCodePage), 0u);
    for (const unsigned number : platform::TCodePage::Numbers)
        box->addItem(CodePageCaption(number), number);
    box->setCurrentIndex(std::max(0, box->findData(codePage)));
    auto* label = new QLabel(QStringLiteral("&Code page:"), &dialog);
    label->setBuddy(box);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        const int row = grid->rowCount();
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
    }

    std::optional<QString> chosen;
    if (Chooser()) {
        chosen = Chooser()(dialog, *box);
    } else if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        chosen = dialog.selectedFiles().first();
    }
    if (!chosen) return std::nullopt;
    return TOpenChoice{*chosen, box->currentData().toUInt()};
}
