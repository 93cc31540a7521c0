// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The Report page: the radio-button rules, the message for a missing
// selection, the save dialog and its presets, and what is written and opened.
#include "AppTestSupport.h"

#include "app/controls/MessageBox.h"
#include "app/controls/SaveFileDialog.h"
#include "app/controls/TListBox.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>

using namespace app_testing;

// Readable failures.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    QFile file(QString::fromStdString(path.string()));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("(unreadable)");
}

// A fresh folder, removed with what it holds when the test ends.
struct TTempDir {
    QTemporaryDir Folder;
    fs::path Path() const { return Folder.path().toStdString(); }
    fs::path Write(const std::string& name, const std::string& bytes) const {
        QFile file(QString::fromStdString((Path() / name).string()));
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(bytes.data(), static_cast<qint64>(bytes.size())) < 0)
            ADD_FAILURE() << "cannot write " << name;
        return Path() / name;
    }
};

const fs::path Fixtures = fs::path(TUNEFOLIO_FIXTURES) / "report";

struct TBox {
    QString Caption, Text;
    QMessageBox::Icon Icon;
    QMessageBox::StandardButtons Buttons;
};

// What the page showed: message boxes, the dialogs with the file that
// accepting the preset name would give, and the shell requests. `Answers` are the files the user picks, one
// per showing of the dialog; an empty one cancels.
class TReportPage {
  public:
    explicit TReportPage(std::string catalogue = ReadFile(Fixtures / "small.ini"))
        : Viewer(StartOver(std::move(catalogue))), Main(*Viewer->Main) {
        SetMessageBoxRecorder([this](const QMessageBox& box) {
            Boxes.push_back({box.windowTitle(), box.text(), box.icon(), box.standardButtons()});
        });
        SetSaveDialogChooser([this](QFileDialog& dialog) -> std::optional<QString> {
            Accepted << dialog.selectedFiles().value(0);
            Dialogs.push_back({dialog.windowTitle(), dialog.defaultSuffix(), dialog.nameFilters().join("|"),
                               dialog.acceptMode() == QFileDialog::AcceptSave,
                               !dialog.testOption(QFileDialog::DontConfirmOverwrite)});
            if (Answers.isEmpty() || Answers.front().isEmpty()) return std::nullopt;
            return Answers.takeFirst();
        });
    }
    ~TReportPage() {
        SetMessageBoxRecorder({});
        SetSaveDialogChooser({});
    }
    TReportPage(const TReportPage&) = delete;
    TReportPage& operator=(const TReportPage&) = delete;

    void SelectArtist(std::string_view name) {
        for (int row = 0; row < Main.ListBox3->Items().Count(); ++row)
            if (Main.ListBox3->Items().Item(row) == name) Main.ListBox3->SetItemIndex(row);
        ASSERT_EQ(Main.ListBox3->Items().Item(Main.ListBox3->ItemIndex()), name);
    }

    struct TDialog {
        QString Title, Suffix, Filters;
        bool Saves, AsksBeforeReplacing;
    };

    TRecorder Shell;
    const std::unique_ptr<TViewer> Viewer;
    TFMain& Main;
    std::vector<TBox> Boxes;
    std::vector<TDialog> Dialogs;
    QStringList Accepted;
    QStringList Answers;
};

// As Qt writes paths, with "/" on every system.
QString PathOf(const fs::path& path) {
    return QDir::fromNativeSeparators(QString::fromStdString(path.string()));
}

TEST(ReportPage, TheRadioButtonsEnableTheListAndKeepItsSelection) {
    TSettingsSandbox sandbox;
    TReportPage page;
    EXPECT_TRUE(page.Main.RRadioButton1->isChecked());
    EXPECT_FALSE(page.Main.ListBox3->isEnabled());
    EXPECT_EQ(page.Main.ListBox3->Items().Count(), 3);

    page.Main.RRadioButton2->click();
    EXPECT_TRUE(page.Main.ListBox3->isEnabled());
    EXPECT_FALSE(page.Main.RRadioButton1->isChecked());
    page.SelectArtist("Solo");
    page.Main.RRadioButton1->click();
    EXPECT_FALSE(page.Main.ListBox3->isEnabled());
    EXPECT_FALSE(page.Main.RRadioButton2->isChecked());
    page.Main.RRadioButton2->click();
    EXPECT_TRUE(page.Main.ListBox3->isEnabled());
    EXPECT_EQ(page.Main.ListBox3->ItemIndex(), 2);
}

TEST(ReportPage, NoArtistSelectedShowsOnlyTheMessage) {
    TSettingsSandbox sandbox;
    TReportPage page;
    page.Main.RRadioButton2->click();
    page.Main.RButton->click();
    ASSERT_EQ(page.Boxes.size(), 1u);
    EXPECT_EQ(page.Boxes[0].Caption, "Error");
    EXPECT_EQ(page.Boxes[0].Text, "Please select an artist");
    EXPECT_EQ(page.Boxes[0].Icon, QMessageBox::NoIcon);
    EXPECT_EQ(page.Boxes[0].Buttons, QMessageBox::Ok);
    EXPECT_TRUE(page.Dialogs.empty());
    EXPECT_TRUE(page.Shell.ShellRequests.isEmpty());
}

TEST(ReportPage, TheDialogAndItsPresetNames) {
    TSettingsSandbox sandbox;
    TReportPage page("[a]\r\nartist=AC/DC\r\n[b]\r\nartist=Abba\r\n[c]\r\ntitle=none\r\n"
                     "[d]\r\nartist=Caf\xE9 \\x\r\n");
    page.Main.RButton->click(); // all artists
    page.Main.RRadioButton2->click();
    for (const char* artist : {"AC/DC", "Abba", "", "Caf\xE9 \\x"}) {
        page.SelectArtist(artist);
        page.Main.RButton->click();
    }
    page.Main.RRadioButton1->click(); // the selected item no longer counts
    page.Main.RButton->click();
    QStringList names;
    for (const QString& accepted : page.Accepted)
        names << QFileInfo(accepted).fileName();
    EXPECT_EQ(names, (QStringList{"CD Report.html", "AC_DC Report.html", "Abba Report.html", " Report.html",
                                  QString::fromUtf8("Caf\xC3\xA9 _x Report.html"), "CD Report.html"}));
    for (const auto& dialog : page.Dialogs) {
        EXPECT_EQ(dialog.Title, "Save");
        EXPECT_EQ(dialog.Suffix, "html");
        EXPECT_EQ(dialog.Filters, "\"HTML\" (*.html *.htm)");
        EXPECT_TRUE(dialog.Saves);
        EXPECT_TRUE(dialog.AsksBeforeReplacing);
    }
    EXPECT_TRUE(page.Boxes.empty());
    EXPECT_TRUE(page.Shell.ShellRequests.isEmpty()); // every dialog was cancelled
}

TEST(ReportPage, AWrittenReportIsOpened) {
    TSettingsSandbox sandbox;
    TTempDir dir;
    TReportPage page;
    const fs::path all = dir.Path() / "CD Report.html", band = dir.Path() / "band.html";
    page.Answers = {PathOf(all), PathOf(band), PathOf(band), PathOf(all)};
    page.Main.RButton->click();
    page.Main.RRadioButton2->click();
    page.SelectArtist("Band");
    page.Main.RButton->click();
    page.Main.RRadioButton1->click();
    page.Main.RRadioButton2->click(); // the same artist again, without a new selection
    dir.Write("band.html", "earlier");
    page.Main.RButton->click();
    EXPECT_EQ(ReadFile(band), ReadFile(Fixtures / "small-band.html"));
    dir.Write("CD Report.html", "earlier");
    page.Main.RRadioButton1->click(); // "Band" stays selected and is ignored
    page.Main.RButton->click();

    EXPECT_EQ(ReadFile(all), ReadFile(Fixtures / "small-all.html"));
    EXPECT_EQ(ReadFile(band), ReadFile(Fixtures / "small-band.html"));
    EXPECT_EQ(page.Shell.ShellRequests, (QStringList{PathOf(all), PathOf(band), PathOf(band), PathOf(all)}));
    // After the first report the dialog opens in the folder of the last one.
    const QString preset = PathOf(dir.Path() / "Band Report.html");
    ASSERT_EQ(page.Accepted.size(), 4);
    EXPECT_EQ(QFileInfo(page.Accepted[0]).fileName(), "CD Report.html");
    EXPECT_EQ(page.Accepted.mid(1), (QStringList{preset, preset, PathOf(all)}));
    EXPECT_TRUE(page.Boxes.empty());
}

TEST(ReportPage, CancellingWritesAndOpensNothing) {
    TSettingsSandbox sandbox;
    TTempDir dir;
    TReportPage page;
    const fs::path earlier = dir.Write("CD Report.html", "earlier");
    page.Answers = {""};
    page.Main.RButton->click();
    EXPECT_EQ(page.Dialogs.size(), 1u);
    EXPECT_EQ(ReadFile(earlier), "earlier");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
    EXPECT_TRUE(page.Shell.ShellRequests.isEmpty());
    EXPECT_TRUE(page.Boxes.empty());
}

TEST(ReportPage, AFailedWriteShowsTheReasonAndOpensNothing) {
    TSettingsSandbox sandbox;
    TTempDir dir;
    TReportPage page;
    const QString missing = PathOf(dir.Path() / "missing" / "r.html");
    const QString folder = PathOf(dir.Path());
    page.Answers = {missing, folder};
#ifndef _WIN32
    page.Answers << "/dev/full";
#endif
    const int failures = static_cast<int>(page.Answers.size());
    for (int i = 0; i < failures; ++i)
        page.Main.RButton->click();

    QStringList texts;
    for (const TBox& box : page.Boxes) {
        EXPECT_EQ(box.Caption, "Error");
        EXPECT_EQ(box.Buttons, QMessageBox::Ok);
        texts << box.Text;
    }
    QStringList expected = {"Could not write the report to " + missing + ": No such file or directory",
                            "Could not write the report to " + folder + ": Is a directory"};
#ifndef _WIN32
    expected << "Could not write the report to /dev/full: No space left on device";
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
#endif
    EXPECT_EQ(texts, expected);
    EXPECT_TRUE(page.Shell.ShellRequests.isEmpty());
    EXPECT_TRUE(fs::is_empty(dir.Path()));
}

#ifndef _WIN32
TEST(ReportPage, AReadOnlyFileIsRefusedAndTheDialogComesAgain) {
    TSettingsSandbox sandbox;
    TTempDir dir;
    TReportPage page;
    const fs::path locked = dir.Write("locked.html", "keep");
    fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const fs::path other = dir.Path() / "other.html";
    page.Answers = {PathOf(locked), PathOf(other)};
    page.Main.RButton->click();

    ASSERT_EQ(page.Boxes.size(), 1u);
    EXPECT_TRUE(page.Boxes[0].Text.startsWith(PathOf(locked)));
    ASSERT_EQ(page.Accepted.size(), 2);
    EXPECT_EQ(QFileInfo(page.Accepted[1]).fileName(), "locked.html"); // offered again
    EXPECT_EQ(ReadFile(locked), "keep");
    EXPECT_EQ(ReadFile(other), ReadFile(Fixtures / "small-all.html"));
    EXPECT_EQ(page.Shell.ShellRequests, QStringList{PathOf(other)});
}
#endif

} // namespace
