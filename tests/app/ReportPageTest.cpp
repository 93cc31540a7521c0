// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The Report page: the radio-button rules, the message for a missing
// selection, the save dialog and its presets, and what is written and opened.
#include "AppTestSupport.h"

#include "app/system/MessageBox.h"
#include "app/system/SaveFileDialog.h"
#include "app/system/TNameIconProvider.h"
#include "app/widgets/TListBox.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

using namespace app_testing;

// Readable failures.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

namespace fs = std::filesystem;

// The bytes come back as stored, with no line-end translation, so "\r\n" can be compared exactly.
// A file that cannot be opened gives the text "(unreadable)" instead of stopping the test, and a
// comparison with expected bytes then shows that word.
std::string ReadFile(const fs::path& path) {
    QFile file(QString::fromStdString(path.string()));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("(unreadable)");
}

// A fresh folder, removed with what it holds when the test ends.
struct TTempDir {
    // QTemporaryDir deletes the folder in its destructor. The tests declare their TTempDir before
    // the TReportPage, so the page is gone before its folder is.
    QTemporaryDir Folder;
    fs::path Path() const { return Folder.path().toStdString(); }
    // An existing file is emptied first, which lets a test put "earlier" over a report already
    // written. A failure is recorded but does not end the test, and the path is returned either
    // way.
    fs::path Write(const std::string& name, const std::string& bytes) const {
        QFile file(QString::fromStdString((Path() / name).string()));
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(bytes.data(), static_cast<qint64>(bytes.size())) < 0)
            ADD_FAILURE() << "cannot write " << name;
        return Path() / name;
    }
};

// The catalogue small.ini and the reports expected from it. The tests compare whole files with
// these, byte for byte.
const fs::path Fixtures = fs::path(TUNEFOLIO_FIXTURES) / "report";

// What a test checks of a message box, copied while the recorder has the box at hand, so that it
// can be examined after the click has returned.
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
    // The argument is the text of a catalogue, not a path. The viewer is built from it before the
    // other constructor runs, so it exists before any member here does.
    explicit TReportPage(std::string catalogue = ReadFile(Fixtures / "small.ini"))
        : TReportPage(StartOver(std::move(catalogue))) {}
    // Main refers to the form inside the viewer, so Viewer must be declared before Main: members
    // are initialised in the order of their declaration, not of this list.
    explicit TReportPage(std::unique_ptr<TViewer> viewer) : Viewer(std::move(viewer)), Main(*Viewer->Main) {
        SetMessageBoxRecorder([this](const QMessageBox& box) {
            Boxes.push_back({box.windowTitle(), box.text(), box.icon(), box.standardButtons()});
        });
        // Stands in for the user at each showing of the save dialog. The showing is recorded
        // before the answer is looked up, so cancelled dialogs count in Accepted, Folders and
        // Dialogs too. Returning nullopt cancels.
        SetSaveDialogChooser([this](QFileDialog& dialog) -> std::optional<QString> {
            Accepted << dialog.selectedFiles().value(0);
            Folders << dialog.directory().absolutePath();
            Dialogs.push_back({dialog.windowTitle(), dialog.defaultSuffix(), dialog.nameFilters().join("|"),
                               dialog.acceptMode() == QFileDialog::AcceptSave,
                               !dialog.testOption(QFileDialog::DontConfirmOverwrite)});
            // An empty answer is not taken off the list, so it cancels this showing and those
            // after it: {QString()} serves any number of further clicks. A cancelled showing uses
            // up no entry of Types either.
            if (Answers.isEmpty() || Answers.front().isEmpty()) return std::nullopt;
            // The type is picked as a user picks it, by its shown name.
            if (!Types.isEmpty()) {
                // A prefix is enough: "CSV" selects "CSV (*.csv)". Types runs in step with the
                // answers that are not cancelled, one entry for each.
                const QString type = Types.takeFirst();
                for (const QString& filter : dialog.nameFilters())
                    if (filter.startsWith(type)) dialog.selectNameFilter(filter);
            }
            return Answers.takeFirst();
        });
        // The page as a person meets it, so that clicks land where they aim.
        Main.show();
        ClickTab(*Main.PageControl1, Main.TabSheet4);
    }
    // Both callbacks hold a pointer to this object, so they are taken out here, before the members
    // they write to are destroyed.
    ~TReportPage() {
        SetMessageBoxRecorder({});
        SetSaveDialogChooser({});
    }
    // A copy would not be the object the installed callbacks point to, and destroying it would
    // remove the callbacks of the first.
    TReportPage(const TReportPage&) = delete;
    TReportPage& operator=(const TReportPage&) = delete;

    // Clicks the row as a user would, so the list must be enabled first by RRadioButton2. The name
    // is compared in the catalogue's own bytes, such as "Caf\xE9" for a Latin-1 é. The ASSERT
    // leaves only this helper; the calling test goes on.
    void SelectArtist(std::string_view name) {
        for (int row = 0; row < Main.ListBox3->Items().Count(); ++row)
            if (Main.ListBox3->Items().Item(row) == name) ClickRow(*Main.ListBox3, row);
        ASSERT_EQ(Main.ListBox3->Items().Item(Main.ListBox3->ItemIndex()), name);
    }

    struct TDialog {
        QString Title, Suffix, Filters;
        // The second flag is the opposite of Qt's DontConfirmOverwrite option: true means that the
        // dialog asks.
        bool Saves, AsksBeforeReplacing;
    };

    // Declared before Viewer and so destroyed after it: the recorder is still there while the
    // viewer is taken down.
    TRecorder Shell;
    const std::unique_ptr<TViewer> Viewer;
    TFMain& Main;
    std::vector<TBox> Boxes;
    std::vector<TDialog> Dialogs;
    QStringList Accepted;
    QStringList Folders; // where each dialog opened
    QStringList Answers;
    QStringList Types; // the file type chosen in each showing ("CSV"); none keeps the dialog's
};

// As Qt writes paths, with "/" on every system.
QString PathOf(const fs::path& path) {
    // Shell requests and dialog paths are compared as strings, so both sides need the same
    // separators.
    return QDir::fromNativeSeparators(QString::fromStdString(path.string()));
}

TEST(ReportPage, TheRadioButtonsEnableTheListAndKeepItsSelection) {
    TSettingsSandbox sandbox;
    TReportPage page;
    EXPECT_TRUE(page.Main.RRadioButton1->isChecked());
    EXPECT_FALSE(page.Main.ListBox3->isEnabled());
    EXPECT_EQ(page.Main.ListBox3->Items().Count(), 3);

    ClickButton(*page.Main.RRadioButton2);
    EXPECT_TRUE(page.Main.ListBox3->isEnabled());
    EXPECT_FALSE(page.Main.RRadioButton1->isChecked());
    page.SelectArtist("Solo");
    ClickButton(*page.Main.RRadioButton1);
    EXPECT_FALSE(page.Main.ListBox3->isEnabled());
    EXPECT_FALSE(page.Main.RRadioButton2->isChecked());
    ClickButton(*page.Main.RRadioButton2);
    EXPECT_TRUE(page.Main.ListBox3->isEnabled());
    // "Solo" is the third of the three items, index 2. Disabling the list and enabling it again
    // must not lose that choice.
    EXPECT_EQ(page.Main.ListBox3->ItemIndex(), 2);
}

TEST(ReportPage, TheKeyboardChoosesAndReportsToo) {
    TSettingsSandbox sandbox;
    TTempDir dir;
    TReportPage page;
    page.Answers = {PathOf(dir.Path() / "solo.html")};
    // Key presses and focus depend on the window being active, so the test waits for that before
    // it sends any.
    page.Main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page.Main));
    page.Main.RRadioButton1->setFocus();
    QTest::keyClick(page.Main.RRadioButton1, Qt::Key_Down); // the arrow moves to and checks the other
    EXPECT_TRUE(page.Main.RRadioButton2->isChecked());
    EXPECT_TRUE(page.Main.ListBox3->isEnabled());
    page.Main.ListBox3->setFocus();
    // Moves down one row at a time until "Solo" is current. The item count bounds the loop, so a
    // missing artist ends it and shows up in the preset name checked below.
    for (int row = 0; row < page.Main.ListBox3->Items().Count(); ++row) {
        QTest::keyClick(page.Main.ListBox3, Qt::Key_Down);
        if (page.Main.ListBox3->Items().Item(page.Main.ListBox3->ItemIndex()) == "Solo") break;
    }
    page.Main.RButton->setFocus();
    QTest::keyClick(page.Main.RButton, Qt::Key_Space);
    ASSERT_EQ(page.Accepted.size(), 1);
    // The preset comes from the selected artist, while the file opened is the one the user chose,
    // solo.html.
    EXPECT_EQ(QFileInfo(page.Accepted[0]).fileName(), "Solo Report.html");
    EXPECT_EQ(page.Shell.ShellRequests, QStringList{PathOf(dir.Path() / "solo.html")});
    // Enter presses the focused button as Space does, on the main keys or the keypad.
    page.Answers = {QString()}; // each dialog cancelled
    QTest::keyClick(page.Main.RButton, Qt::Key_Return);
    QTest::keyClick(page.Main.RButton, Qt::Key_Enter, Qt::KeypadModifier);
    // One showing from Space and one each from Return and the keypad's Enter. The single empty
    // answer stays in the list and cancels both later dialogs.
    EXPECT_EQ(page.Accepted.size(), 3);
}

TEST(ReportPage, NoArtistSelectedShowsOnlyTheMessage) {
    TSettingsSandbox sandbox;
    TReportPage page;
    ClickButton(*page.Main.RRadioButton2);
    ClickButton(*page.Main.RButton);
    ASSERT_EQ(page.Boxes.size(), 1u);
    EXPECT_EQ(page.Boxes[0].Caption, "Error");
    EXPECT_EQ(page.Boxes[0].Text, "Please select an artist");
    EXPECT_EQ(page.Boxes[0].Icon, QMessageBox::NoIcon);
    EXPECT_EQ(page.Boxes[0].Buttons, QMessageBox::Ok);
    // The selection is checked before the dialog is shown, so the message is all the user sees.
    EXPECT_TRUE(page.Dialogs.empty());
    EXPECT_TRUE(page.Shell.ShellRequests.isEmpty());
}

TEST(ReportPage, TheDialogAndItsPresetNames) {
    TSettingsSandbox sandbox;
    // Section c has no artist line and so puts an empty name in the list. The last artist holds a
    // Latin-1 é and a backslash, to test both decoding and the replacement of characters that
    // would split a path.
    TReportPage page("[a]\r\nartist=AC/DC\r\n[b]\r\nartist=Abba\r\n[c]\r\ntitle=none\r\n"
                     "[d]\r\nartist=Caf\xE9 \\x\r\n");
    ClickButton(*page.Main.RButton); // all artists
    ClickButton(*page.Main.RRadioButton2);
    // The empty string selects the item of the section without an artist; it is a real selection
    // and brings up the dialog, not the "Please select an artist" message.
    for (const char* artist : {"AC/DC", "Abba", "", "Caf\xE9 \\x"}) {
        page.SelectArtist(artist);
        ClickButton(*page.Main.RButton);
    }
    ClickButton(*page.Main.RRadioButton1); // the selected item no longer counts
    ClickButton(*page.Main.RButton);
    QStringList names;
    for (const QString& accepted : page.Accepted)
        names << QFileInfo(accepted).fileName();
    // One name for each of the six clicks. "/" and "\" each become "_", so "AC/DC" gives "AC_DC
    // Report.html". The empty artist gives "Report.html" with no leading space, and the byte E9
    // arrives as é, written here in UTF-8.
    EXPECT_EQ(names, (QStringList{"CD Report.html", "AC_DC Report.html", "Abba Report.html", "Report.html",
                                  QString::fromUtf8("Caf\xC3\xA9 _x Report.html"), "CD Report.html"}));
    for (const auto& dialog : page.Dialogs) {
        EXPECT_EQ(dialog.Title, "Save");
        EXPECT_EQ(dialog.Suffix, "html");
        EXPECT_EQ(dialog.Filters, "HTML (*.html *.htm)|CSV (*.csv)|JSON (*.json)|Excel workbook (*.xlsx)");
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
    // One answer for each of the four clicks below. Both files are written twice, which tests
    // replacing a report as well as creating one.
    page.Answers = {PathOf(all), PathOf(band), PathOf(band), PathOf(all)};
    ClickButton(*page.Main.RButton);
    ClickButton(*page.Main.RRadioButton2);
    page.SelectArtist("Band");
    ClickButton(*page.Main.RButton);
    ClickButton(*page.Main.RRadioButton1);
    ClickButton(*page.Main.RRadioButton2); // the same artist again, without a new selection
    // Overwrites the report just made, so that the comparison after the next click can pass only
    // if the file was really written again.
    dir.Write("band.html", "earlier");
    ClickButton(*page.Main.RButton);
    EXPECT_EQ(ReadFile(band), ReadFile(Fixtures / "small-band.html"));
    dir.Write("CD Report.html", "earlier");
    ClickButton(*page.Main.RRadioButton1); // "Band" stays selected and is ignored
    ClickButton(*page.Main.RButton);

    EXPECT_EQ(ReadFile(all), ReadFile(Fixtures / "small-all.html"));
    EXPECT_EQ(ReadFile(band), ReadFile(Fixtures / "small-band.html"));
    EXPECT_EQ(page.Shell.ShellRequests, (QStringList{PathOf(all), PathOf(band), PathOf(band), PathOf(all)}));
    // After the first report the dialog opens in the folder of the last one.
    const QString preset = PathOf(dir.Path() / "Band Report.html");
    ASSERT_EQ(page.Accepted.size(), 4);
    EXPECT_EQ(QFileInfo(page.Accepted[0]).fileName(), "CD Report.html");
    // Only the later showings are checked with their folder, since the first opens before any
    // report has been written to this one. The preset is still "Band Report.html" although the
    // user saved under band.html: the folder is remembered, not the name.
    EXPECT_EQ(page.Accepted.mid(1), (QStringList{preset, preset, PathOf(all)}));
    EXPECT_TRUE(page.Boxes.empty());
}

TEST(ReportPage, CancellingWritesAndOpensNothing) {
    TSettingsSandbox sandbox;
    TTempDir dir;
    TReportPage page;
    const fs::path earlier = dir.Write("CD Report.html", "earlier");
    page.Answers = {""};
    ClickButton(*page.Main.RButton);
    EXPECT_EQ(page.Dialogs.size(), 1u);
    EXPECT_EQ(ReadFile(earlier), "earlier");
    // The one entry is the earlier file, so the cancelled dialog left no new file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
    EXPECT_TRUE(page.Shell.ShellRequests.isEmpty());
    EXPECT_TRUE(page.Boxes.empty());
}

TEST(ReportPage, AFailedWriteShowsTheReasonAndOpensNothing) {
    TSettingsSandbox sandbox;
    TTempDir dir;
    TReportPage page;
    // Three ways to fail: a path through a folder that does not exist, a path that is itself a
    // folder, and on systems other than Windows a device that can be opened but has no room for
    // the data.
    const QString missing = PathOf(dir.Path() / "missing" / "r.html");
    const QString folder = PathOf(dir.Path());
    page.Answers = {missing, folder};
#ifndef _WIN32
    // Linux's /dev/full accepts the open and refuses the write with "No space left on device", so
    // it reaches the failure that comes after a successful open.
    page.Answers << "/dev/full";
#endif
    // Counted before the clicks, because the chooser takes each answer off the list as it uses it.
    const int failures = static_cast<int>(page.Answers.size());
    for (int i = 0; i < failures; ++i)
        ClickButton(*page.Main.RButton);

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
    // The device must still be a device: a writer that replaced or removed its target on failure
    // would have destroyed it.
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
#endif
    EXPECT_EQ(texts, expected);
    EXPECT_TRUE(page.Shell.ShellRequests.isEmpty());
    // No partial report or temporary file may stay behind in the folder.
    EXPECT_TRUE(fs::is_empty(dir.Path()));
}

TEST(ReportPage, TheDialogOpensWhereTheLastReportWasWritten) {
    TSettingsSandbox sandbox;
    TTempDir written, failed;
    TReportPage page;
    const QString good = PathOf(written.Path() / "r.html");
    const QString bad = PathOf(failed.Path() / "missing" / "r.html");
    // The first write fails, so the second dialog still opens in the current folder. The second
    // succeeds and moves the third to its folder. The third fails and leaves the fourth there,
    // which is then cancelled.
    page.Answers = {bad, good, bad, ""};
    for (int i = 0; i < 4; ++i)
        ClickButton(*page.Main.RButton);
    // A failed name is no place to come back to; a cancel changes nothing.
    const QString current = QDir::currentPath();
    // Joined into one string so that a mismatch prints all four folders at once.
    EXPECT_EQ(page.Folders.join('|'),
              QStringList({current, current, PathOf(written.Path()), PathOf(written.Path())}).join('|'));
    // One box for each of the two bad names; neither the good one nor the cancel shows any.
    EXPECT_EQ(page.Boxes.size(), 2u);
}

// A file whose name tells nothing but whose first bytes do: a list that
// opened it would call it a PDF document. In /proc such an open can hang.
TEST(ReportPage, TheDialogNeverOpensTheFilesItLists) {
    TSettingsSandbox sandbox;
    TTempDir dir;
    dir.Write("notes", "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n");
    dir.Write("old.html", "<html></html>");
    TReportPage page;
    QStringList types;
    bool named = false;
    // Takes the place of the chooser that the page installed, so Accepted and Dialogs stay empty
    // in this test. It inspects the live dialog and then cancels it.
    SetSaveDialogChooser([&](QFileDialog& dialog) -> std::optional<QString> {
        named = dialog.iconProvider() == TNameIconProvider::Shared();
        const auto* model = dialog.findChild<QFileSystemModel*>();
        // Without a file model there is nothing to look at. The list of types stays empty, and the
        // size check below reports it.
        if (!model) return std::nullopt;
        dialog.setNameFilter("All (*)"); // the list shows the file the filter would hide
        dialog.show();
        // The model gathers file details in a background thread and delivers them as events, so
        // the events must be processed while waiting. The loop ends when both types are known, or
        // after ten seconds.
        for (QDeadlineTimer deadline(10000); !deadline.hasExpired(); QThread::msleep(10)) {
            QCoreApplication::processEvents();
            types.clear();
            for (const char* name : {"notes", "old.html"})
                types << model->type(model->index(PathOf(dir.Path() / name)));
            if (!types.contains(QString())) break;
        }
        dialog.hide();
        return std::nullopt;
    });
    // The dialog has to open in this folder, since its list is what is being tested.
    page.Main.SaveDialog1.InitialDir = PathOf(dir.Path());
    ClickButton(*page.Main.RButton);
    EXPECT_TRUE(named);
    ASSERT_EQ(types.size(), 2);
    EXPECT_FALSE(types[0].contains("PDF")) << types[0].toStdString();
    // An empty type would also pass the check above, so this one makes sure that the model really
    // answered before the deadline.
    EXPECT_FALSE(types[0].isEmpty());
    // Here the name does tell the type: .html is recognised without a look at the contents.
    EXPECT_TRUE(types[1].contains("HTML")) << types[1].toStdString();
}

#ifndef _WIN32
TEST(ReportPage, AReadOnlyFileIsRefusedAndTheDialogComesAgain) {
    TSettingsSandbox sandbox;
    TTempDir dir;
    TReportPage page;
    const fs::path locked = dir.Write("locked.html", "keep");
    fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const fs::path other = dir.Path() / "other.html";
    // Two answers for a single click: the refusal brings the dialog back within the same press of
    // the button.
    page.Answers = {PathOf(locked), PathOf(other)};
    ClickButton(*page.Main.RButton);

    ASSERT_EQ(page.Boxes.size(), 1u);
    EXPECT_TRUE(page.Boxes[0].Text.startsWith(PathOf(locked)));
    ASSERT_EQ(page.Accepted.size(), 2);
    EXPECT_EQ(QFileInfo(page.Accepted[1]).fileName(), "locked.html"); // offered again
    EXPECT_EQ(ReadFile(locked), "keep");
    EXPECT_EQ(ReadFile(other), ReadFile(Fixtures / "small-all.html"));
    EXPECT_EQ(page.Shell.ShellRequests, QStringList{PathOf(other)});
}
#endif

TEST(ReportPage, TheFileTypesWriteTheReportOrTheDataOfTheSameScope) {
    TSettingsSandbox sandbox;
    TTempDir dir;
    TReportPage page;
    const fs::path csv = dir.Path() / "all.csv", json = dir.Path() / "band.json",
                   html = dir.Path() / "all.html";
    page.Answers = {PathOf(csv), PathOf(json), PathOf(html)};
    // Read in step with Answers: all.csv as CSV, band.json as JSON, all.html as HTML.
    page.Types = {"CSV", "JSON", "HTML"};
    ClickButton(*page.Main.RButton);
    ClickButton(*page.Main.RRadioButton2);
    page.SelectArtist("Band");
    ClickButton(*page.Main.RButton);
    ClickButton(*page.Main.RRadioButton1);
    ClickButton(*page.Main.RButton);

    const std::string all = ReadFile(csv);
    // The first line with its line end, "\r\n" included. If there were no line end, find would
    // give npos, npos + 1 wraps to 0, and the empty string would fail the comparison.
    EXPECT_EQ(all.substr(0, all.find('\n') + 1), "artist,title,disc,single,live,track,name,section,note\r\n");
    // Artist is the first column, so a line that begins with "Solo," is a row of that artist; the
    // report of all artists must have one.
    EXPECT_NE(all.find("\r\nSolo,"), std::string::npos);
    const std::string band = ReadFile(json);
    // These 13 characters are the opening bracket, a line feed and the start of the first object,
    // whose first field is the artist.
    EXPECT_EQ(band.substr(0, 13), "[\n{\"artist\":\"");
    EXPECT_EQ(band.find("\"artist\":\"Solo\""), std::string::npos); // only the selected artist
    EXPECT_NE(band.find("\"artist\":\"Band\""), std::string::npos);
    EXPECT_EQ(ReadFile(html), ReadFile(Fixtures / "small-all.html"));
    EXPECT_EQ(page.Shell.ShellRequests, (QStringList{PathOf(csv), PathOf(json), PathOf(html)}));
    // The page's own texts stay as they are.
    EXPECT_EQ(page.Main.RButton->text(), "Report");
    EXPECT_EQ(page.Main.RRadioButton1->text(), "Report all");
    EXPECT_TRUE(page.Boxes.empty());
}

TEST(ReportPage, TheDatabaseIsNeverWritten) {
    TSettingsSandbox sandbox;
    TTempDir dir;
    // This catalogue is read from a real file, unlike those the other tests pass as text, so that
    // the program has a database path to compare the chosen name with.
    const fs::path db = dir.Write("cdplayer.ini", ReadFile(Fixtures / "small.ini"));
    const fs::path link = dir.Path() / "report.html";
    // Another name for the database: a symbolic link, or a hard link where
    // there are none (Wine).
    std::error_code noSymlinks;
    // The error code keeps a refusal from throwing, which leaves the hard link below as the second
    // way.
    fs::create_symlink(db, link, noSymlinks);
    if (noSymlinks) fs::create_hard_link(db, link);
    const std::string path = db.string();
    TReportPage page(StartUp([path] { return TIni::FromPath(path); }));
    // The database by its own name, then by its other name, then by its own name again as data,
    // since the exports must refuse it just as the report does.
    page.Answers = {PathOf(db), PathOf(link), PathOf(db)};
    page.Types = {"HTML", "HTML", "JSON"};
    for (int i = 0; i < 3; ++i)
        ClickButton(*page.Main.RButton);
    // Three refusals and no other box. The fixture's bytes must be intact at the end, through the
    // link as well.
    ASSERT_EQ(page.Boxes.size(), 3u);
    for (const TBox& box : page.Boxes)
        EXPECT_TRUE(box.Text.endsWith(": it is the database the catalogue was read from"))
            << box.Text.toStdString();
    EXPECT_EQ(ReadFile(db), ReadFile(Fixtures / "small.ini"));
    EXPECT_TRUE(page.Shell.ShellRequests.isEmpty());
}

// The dialog as a person uses it: shown, the name typed over the preset
// (none keeps it), a type picked in its list with the arrow keys, Enter. A
// question to replace a file is answered by a click on its button.
struct TTyped {
    QString Name; // null: the preset as it is
    QString Type; // the shown name of the type to pick; empty keeps the dialog's
    QMessageBox::StandardButton Replace = QMessageBox::Yes;
};

// A chooser that works the dialog's own controls instead of handing back a path. Each call plays
// the next of Steps and notes what the dialog showed, so the tests can check both the file written
// and the questions asked on the way.
class TTypingUser {
  public:
    std::vector<TTyped> Steps;
    QStringList TypesShownFirst; // the type each showing opened with
    QStringList Questions;       // the replace questions asked

    std::optional<QString> operator()(QFileDialog& dialog) {
        // One step for each showing, in order. A dialog that comes up more often than planned
        // makes at() throw instead of reading past the end.
        const TTyped step = Steps.at(Showings++);
        // Shown, and its folder listed, before the person types.
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog)) ADD_FAILURE() << "the dialog was not shown";
        if (auto* files = dialog.findChild<QFileSystemModel*>()) {
            const QModelIndex folder = files->index(dialog.directory().absolutePath());
            // The folder is read in steps. Waiting until nothing more can be fetched means that
            // the dialog knows the existing files before a name is entered.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !files->canFetchMore(folder); }));
        }
        // Qt gives its own dialog's controls these object names. A system dialog has no such
        // children, and that case is reported below.
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
        if (name == nullptr || types == nullptr) {
            ADD_FAILURE() << "the dialog has no name field or type list";
            return std::nullopt;
        }
        TypesShownFirst << types->currentText();
        if (!step.Type.isEmpty()) {
            types->setFocus();
            // Goes to the top first, so that the search downwards passes each type whatever was
            // current. The count bounds it, and the check after it reports a type that is not in
            // the list.
            while (types->currentIndex() > 0)
                QTest::keyClick(types, Qt::Key_Up);
            while (types->currentText() != step.Type && types->currentIndex() + 1 < types->count())
                QTest::keyClick(types, Qt::Key_Down);
            EXPECT_EQ(types->currentText(), step.Type);
        }
        name->setFocus();
        // Null and empty differ here: a null name leaves the preset alone, while any other is
        // typed over the whole text, selected with Ctrl+A.
        if (!step.Name.isNull()) {
            QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(name, step.Name);
        }
        // Qt's question comes as a modal box inside the dialog's accept.
        QTimer answer;
        // The Return key below does not come back while the question is open, so the answer has to
        // come from a timer, which goes on firing in the question's own event loop.
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // The active modal window may be absent, may be the file dialog itself, or may be a
            // box not yet on screen; the next tick, 20 ms later, looks again.
            if (box == nullptr || box == static_cast<QWidget*>(&dialog) || !box->isVisible()) return;
            Questions << box->text();
            if (QAbstractButton* button = box->button(step.Replace)) ClickButton(*button);
        });
        answer.start(20);
        QTest::keyClick(name, Qt::Key_Return);
        answer.stop();
        // After a No the file dialog stays open with the name in it. Escape closes it, and the
        // showing counts as cancelled.
        if (dialog.isVisible()) {
            QTest::keyClick(name, Qt::Key_Escape); // not replaced: the user gives up
            return std::nullopt;
        }
        return dialog.result() == QDialog::Accepted ? dialog.selectedFiles().value(0)
                                                    : std::optional<QString>();
    }

  private:
    // The index of the next step, kept across calls. The tests therefore install the chooser by
    // reference: a copy would count and record in an object they cannot see.
    std::size_t Showings = 0;
};

// Judges a file by its first bytes, not its name, so a CSV saved as b.html would be found out.
// rfind with position 0 tests for a prefix. "PK\x03\x04" starts a ZIP archive, which an .xlsx file
// is. A missing file gives "unknown: (unreadable)".
std::string Kind(const std::string& bytes) {
    if (bytes.rfind("<HTML>", 0) == 0) return "html";
    if (bytes.rfind("artist,title,", 0) == 0) return "csv";
    if (bytes.rfind("[\n{", 0) == 0) return "json";
    if (bytes.rfind("PK\x03\x04", 0) == 0) return "xlsx";
    return "unknown: " + bytes.substr(0, 16);
}

// The dot in "Mr. Big" is the point: what follows the last dot of "Mr. Big Report" is not a file
// type and must not be taken for one.
const char* const Dotted = "[a]\r\nartist=Mr. Big\r\ntitle=Lean Into It\r\nnumtracks=1\r\n0=Green-Tinted\r\n"
                           "[b]\r\nartist=Solo\r\ntitle=One\r\nnumtracks=1\r\n0=x\r\n";

TEST(ReportPage, TheTypeFollowsATypedExtensionElseTheChosenType) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows shows its own dialog, which has no Qt controls to type into";
#endif
    TSettingsSandbox sandbox;
    TTempDir dir;
    TReportPage page(Dotted);
    page.Main.SaveDialog1.InitialDir = PathOf(dir.Path());
    // A known extension in the name wins over the type picked, in either case of letters: b.html
    // stays HTML with CSV chosen. Otherwise the chosen type's extension is added: "notes" becomes
    // notes.csv. An unknown ending is part of the name, so "v1.2 list" becomes "v1.2 list.xlsx",
    // and a final dot is kept, giving "Mr. Big live..csv".
    const struct {
        bool Artist; // Mr. Big's report, else all artists
        TTyped Typed;
        QString File;
        std::string Kind;
    } cases[] = {
        {false, {{}, ""}, "CD Report.html", "html"},
        {false, {"b.html", "CSV (*.csv)"}, "b.html", "html"},
        {false, {"x.HTM", "JSON (*.json)"}, "x.HTM", "html"},
        {false, {"data.csv", ""}, "data.csv", "csv"},
        {false, {"data.json", "Excel workbook (*.xlsx)"}, "data.json", "json"},
        {false, {"book.XLSX", ""}, "book.XLSX", "xlsx"},
        {false, {"notes", "CSV (*.csv)"}, "notes.csv", "csv"},
        {false, {"v1.2 list", "Excel workbook (*.xlsx)"}, "v1.2 list.xlsx", "xlsx"},
        {true, {{}, ""}, "Mr. Big Report.html", "html"},
        {true, {{}, "JSON (*.json)"}, "Mr. Big Report.json", "json"},
        {true, {"Mr. Big live.", "CSV (*.csv)"}, "Mr. Big live..csv", "csv"},
    };
    TTypingUser user;
    for (const auto& c : cases)
        user.Steps.push_back(c.Typed);
    SetSaveDialogChooser([&user](QFileDialog& dialog) { return user(dialog); });
    for (const auto& c : cases) {
        // Clicks only when the scope changes, as the button for the current one is already
        // checked.
        if (c.Artist != page.Main.RRadioButton2->isChecked())
            ClickButton(c.Artist ? *page.Main.RRadioButton2 : *page.Main.RRadioButton1);
        if (c.Artist) page.SelectArtist("Mr. Big");
        ClickButton(*page.Main.RButton);
        const fs::path written = dir.Path() / c.File.toStdString();
        EXPECT_EQ(Kind(ReadFile(written)), c.Kind) << c.File.toStdString();
        // An ASSERT, because back() on an empty list is not allowed.
        ASSERT_FALSE(page.Shell.ShellRequests.isEmpty());
        EXPECT_EQ(page.Shell.ShellRequests.back(), PathOf(written));
    }
    EXPECT_EQ(page.Shell.ShellRequests.size(), static_cast<qsizetype>(std::size(cases)));
    // Every showing opened with the report's type, whatever the last one chose.
    EXPECT_EQ(user.TypesShownFirst,
              QStringList(static_cast<qsizetype>(std::size(cases)), "HTML (*.html *.htm)"));
    // No two cases write the same file and the folder starts empty, so there is nothing to ask
    // about.
    EXPECT_TRUE(user.Questions.isEmpty());
    EXPECT_TRUE(page.Boxes.empty());
}

TEST(ReportPage, TheQuestionToReplaceNamesTheFileWritten) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows shows its own dialog, which has no Qt controls to type into";
#endif
    TSettingsSandbox sandbox;
    TTempDir dir;
    TReportPage page(Dotted);
    page.Main.SaveDialog1.InitialDir = PathOf(dir.Path());
    const fs::path report = dir.Write("Mr. Big Report.html", "earlier");
    const fs::path data = dir.Write("data.csv", "earlier");
    TTypingUser user;
    // The first step keeps the preset and agrees to replace it. The second types "data" without an
    // extension, picks CSV and declines.
    user.Steps = {{{}, "", QMessageBox::Yes}, {"data", "CSV (*.csv)", QMessageBox::No}};
    SetSaveDialogChooser([&user](QFileDialog& dialog) { return user(dialog); });
    ClickButton(*page.Main.RRadioButton2);
    page.SelectArtist("Mr. Big");
    ClickButton(*page.Main.RButton);
    ClickButton(*page.Main.RButton);

    ASSERT_EQ(user.Questions.size(), 2) << user.Questions.join("|").toStdString();
    EXPECT_TRUE(user.Questions[0].contains("Mr. Big Report.html")) << user.Questions[0].toStdString();
    // The question names data.csv although only "data" was typed: the extension is added before
    // the dialog looks for an existing file.
    EXPECT_TRUE(user.Questions[1].contains("data.csv")) << user.Questions[1].toStdString();
    EXPECT_EQ(Kind(ReadFile(report)), "html");
    EXPECT_EQ(ReadFile(data), "earlier"); // not replaced: nothing written or opened
    EXPECT_EQ(page.Shell.ShellRequests, QStringList{PathOf(report)});
}

// The system's own dialog (Windows') asks about the name as typed: a name
// that then gets its extension, and so names a file that exists, is asked
// about again, and kept unless the answer is Yes.
TEST(ReportPage, ANameThatGetsItsExtensionAfterTheDialogIsAskedAbout) {
    TSettingsSandbox sandbox;
    TTempDir dir;
    TReportPage page(Dotted);
    const fs::path report = dir.Write("Mr. Big Report.html", "earlier");
    // The first answer is the name as a system dialog would return it, without .html. No file of
    // that name exists, so only the completed name meets the earlier report. The empty answer
    // cancels the dialog when it returns.
    page.Answers = {PathOf(dir.Path() / "Mr. Big Report"), ""};
    ClickButton(*page.Main.RRadioButton2);
    page.SelectArtist("Mr. Big");
    ClickButton(*page.Main.RButton);
    ASSERT_EQ(page.Boxes.size(), 1u);
    EXPECT_EQ(page.Boxes[0].Text, "Mr. Big Report.html already exists.\nDo you want to replace it?");
    EXPECT_EQ(page.Boxes[0].Buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(page.Dialogs.size(), 2u); // the dialog again, then cancelled
    EXPECT_EQ(ReadFile(report), "earlier");
    EXPECT_TRUE(page.Shell.ShellRequests.isEmpty());
}

} // namespace
