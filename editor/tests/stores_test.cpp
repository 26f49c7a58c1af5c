// The options, project defaults and recent files in the settings store, and
// the two dialogs that edit them.

#include "options/store_dialogs.h"
#include "shell_fixture.h"
#include "tab_order.h"

#include "base/link_caption.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using editor::StartupAction;
using shelltest::local;

// Opens the settings anew, apart from the stores under test, so the tests see what was really
// written. The two names must match those the stores use, or the checks would look in another
// place. The fixture has already pointed user settings at a temporary folder.
QSettings store() {
    return QSettings(QStringLiteral("morvane software"), QStringLiteral("Quillbind"));
}

using StoresTest = shelltest::ShellTest;

// Nothing is stored yet, so loadAll() has to supply the defaults itself. It must also leave the
// settings without a single group, since reading is not meant to write.
TEST_F(StoresTest, FirstStartHasLastOpenedEmptyRecentFilesAndEmptyDefaults) {
    stores.loadAll();
    EXPECT_EQ(stores.options.startup, StartupAction::LastOpened);
    for (int place = 0; place < 4; ++place) EXPECT_EQ(stores.recentFiles.Get(place), "");
    EXPECT_EQ(stores.defaults.author, "");
    EXPECT_FALSE(stores.defaults.faster_compress_speed);
    EXPECT_FALSE(stores.defaults.self_executable);
    // Loading created nothing.
    EXPECT_TRUE(store().childGroups().isEmpty());
}

// Just the three exact texts are recognised. "New" with a capital, an empty text and the unknown
// "wizard" all end as LastOpened.
TEST_F(StoresTest, StartupTextsAreReadCaseSensitively) {
    const struct {
        const char* text;
        StartupAction action;
    } cases[] = {
        {"new", StartupAction::New},
        {"new wizard", StartupAction::NewWizard},
        {"last opened", StartupAction::LastOpened},
        {"New", StartupAction::LastOpened},
        {"", StartupAction::LastOpened},
        {"wizard", StartupAction::LastOpened},
    };
    for (const auto& c : cases) {
        // The temporary settings object is destroyed at the end of the statement, which writes the
        // value out before load() reads it.
        store().setValue(QStringLiteral("options/startup"), QString::fromLatin1(c.text));
        editor::TQBOptions options;
        // Starts from New so that a row expecting LastOpened passes only if load() assigns the
        // fallback; an unknown text must not leave the old value standing.
        options.startup = StartupAction::New;
        options.load();
        EXPECT_EQ(options.startup, c.action) << c.text;
    }
}

TEST_F(StoresTest, OptionsAndDefaultsRoundTrip) {
    for (const StartupAction action :
         {StartupAction::New, StartupAction::NewWizard, StartupAction::LastOpened}) {
        editor::TQBOptions options;
        options.startup = action;
        options.save();
        editor::TQBOptions loaded;
        // The object that loads is a second one preset to New, so NewWizard and LastOpened can
        // come only from the store.
        loaded.startup = StartupAction::New;
        loaded.load();
        EXPECT_EQ(loaded.startup, action);
    }
    editor::TProjectDefaultSetting defaults;
    // Text outside ASCII goes in as local 8-bit bytes and has to come back as the same bytes.
    defaults.author = local(QStringLiteral("作者甲"));
    defaults.homepage = "https://example.org";
    defaults.email = "a@example.org";
    defaults.copyright = "(c) 2026";
    defaults.target_directory = "/books/out";
    defaults.faster_compress_speed = true;
    defaults.self_executable = true;
    defaults.save();
    // Booleans are numbers.
    EXPECT_EQ(store().value(QStringLiteral("project default/self_executable")).toString(),
              QStringLiteral("1"));
    editor::TProjectDefaultSetting loaded;
    loaded.load();
    // Read through the base type, to check the field that project::ProjectDefaults itself holds
    // and that new projects are given.
    EXPECT_EQ(static_cast<const project::ProjectDefaults&>(loaded).author, defaults.author);
    EXPECT_EQ(loaded.homepage, defaults.homepage);
    EXPECT_EQ(loaded.email, defaults.email);
    EXPECT_EQ(loaded.copyright, defaults.copyright);
    EXPECT_EQ(loaded.target_directory, defaults.target_directory);
    EXPECT_TRUE(loaded.faster_compress_speed);
    EXPECT_TRUE(loaded.self_executable);
}

// The two kinds of field treat a gap differently. A boolean that is missing, or is no number such
// as "yes", keeps the value it had before load(), while a missing string is overwritten with an
// empty one.
TEST_F(StoresTest, UnreadableBooleanKeepsItsValueAndMissingStringReadsEmpty) {
    store().setValue(QStringLiteral("project default/faster_compress_speed"),
                     QStringLiteral("yes"));
    store().setValue(QStringLiteral("project default/author"), QStringLiteral("B"));
    editor::TProjectDefaultSetting defaults;
    // Both booleans start as true, because a load that took "yes" or a missing key for false would
    // then show.
    defaults.faster_compress_speed = true;
    defaults.self_executable = true;
    defaults.homepage = "kept?";
    defaults.load();
    EXPECT_TRUE(defaults.faster_compress_speed);
    EXPECT_TRUE(defaults.self_executable);
    EXPECT_EQ(defaults.author, "B");
    EXPECT_EQ(defaults.homepage, "");
}

// Each row starts from A, B, C, D. A file already in the list trades places with the first one:
// adding C gives C, B, A, D, not the C, A, B, D of a shifting list. The match ignores case but the
// new spelling is stored. A new file shifts the list instead and pushes the last one out.
TEST(RecentFiles, AddMovesAndSwapsAsUsed) {
    const struct {
        const char* added;
        std::array<const char*, 4> expected;
    } cases[] = {
        {"C", {"C", "B", "A", "D"}},  // found lower down: swapped with the first
        {"c", {"c", "B", "A", "D"}},  // found ignoring case
        {"E", {"E", "A", "B", "C"}},  // new: the others move down, D is dropped
        {"A", {"A", "B", "C", "D"}},  // already first
        {"", {"A", "B", "C", "D"}},   // empty: nothing
        {"D", {"D", "B", "C", "A"}},
    };
    for (const auto& c : cases) {
        editor::TMRUItems items;
        // Put sets a place directly, without the reordering of Add, so place 2 gets 'A' + 2, which
        // is "C".
        for (int place = 0; place < 4; ++place) items.Put(place, std::string(1, char('A' + place)));
        items.Add(c.added);
        for (int place = 0; place < 4; ++place)
            EXPECT_EQ(items.Get(place), c.expected[place]) << "adding " << c.added;
    }
}

// Valid places run from 0 to 3. Writing to place 4 is ignored, and reading place 4 or -1 gives an
// empty string, so callers need no range check of their own.
TEST(RecentFiles, FillsFromTheTopAndIgnoresPlacesOutsideTheList) {
    editor::TMRUItems items;
    items.Add("/a.qbj");
    items.Add("/b.qbj");
    items.Put(4, "/x.qbj");
    EXPECT_EQ(items.Get(0), "/b.qbj");
    EXPECT_EQ(items.Get(1), "/a.qbj");
    EXPECT_EQ(items.Get(2), "");
    EXPECT_EQ(items.Get(4), "");
    EXPECT_EQ(items.Get(-1), "");
}

// Places count from 0 in memory but from 1 in the store: the file added last is at place 0 and is
// saved under "MRU Projects/1".
TEST_F(StoresTest, RecentFilesRoundTripWithEmptyPlacesWritten) {
    stores.recentFiles.Add("/one.qbj");
    stores.recentFiles.Add(local(QStringLiteral("/书/二.qbj")));
    stores.recentFiles.SaveToRegistry();
    EXPECT_EQ(store().value(QStringLiteral("MRU Projects/1")).toString(),
              QStringLiteral("/书/二.qbj"));
    // Two files were added, yet the fourth key exists. Writing the empty places replaces whatever
    // an earlier, longer list had stored there.
    EXPECT_TRUE(store().contains(QStringLiteral("MRU Projects/4")));
    editor::TMRUItems loaded;
    loaded.LoadFromRegistry();
    EXPECT_EQ(loaded.Get(0), local(QStringLiteral("/书/二.qbj")));
    EXPECT_EQ(loaded.Get(1), "/one.qbj");
    EXPECT_EQ(loaded.Get(2), "");
}

// Emits the caption's signal directly, so no mouse or key event is needed. A failed assertion
// leaves just this helper, not the calling test.
void activate(QWidget& dialog, const char* link) {
    auto* caption = dialog.findChild<editor::LinkCaption*>(QString::fromLatin1(link));
    ASSERT_NE(caption, nullptr) << link;
    emit caption->activated();
}

TEST_F(StoresTest, OptionsDialogShowsAndSavesTheStartupAction) {
    stores.options.startup = StartupAction::NewWizard;
    editor::TFormOptions dialog(stores.options, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("选项"));
    EXPECT_TRUE(dialog.findChild<QRadioButton*>(QStringLiteral("RadioNewWizard"))->isChecked());
    // Radio buttons in one group exclude each other, so checking this one also clears
    // RadioNewWizard.
    dialog.findChild<QRadioButton*>(QStringLiteral("RadioNew"))->setChecked(true);
    // OK has to change both the options object passed to the dialog and the store; the checks
    // below look at each.
    activate(dialog, "LinkOk");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(stores.options.startup, StartupAction::New);
    EXPECT_EQ(store().value(QStringLiteral("options/startup")).toString(), QStringLiteral("new"));
}

// Each dialog gets a changed control before it is cancelled, and the object it edits must keep its
// old values.
TEST_F(StoresTest, CancellingEitherDialogWritesNothing) {
    {
        editor::TFormOptions dialog(stores.options, nullptr);
        dialog.findChild<QRadioButton*>(QStringLiteral("RadioNew"))->setChecked(true);
        activate(dialog, "LinkCancel");
        EXPECT_EQ(stores.options.startup, StartupAction::LastOpened);
    }
    {
        editor::TFormProjectDefaultSetting dialog(stores.defaults, nullptr);
        dialog.findChild<QLineEdit*>(QStringLiteral("EditAuthor"))->setText(QStringLiteral("X"));
        dialog.findChild<QCheckBox*>(QStringLiteral("ChkSelfExecutable"))->setChecked(true);
        activate(dialog, "LinkCancel");
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(stores.defaults.author, "");
        EXPECT_FALSE(stores.defaults.self_executable);
    }
    // Checked after both dialogs have been destroyed, so a write made on closing or destruction
    // would be caught as well.
    EXPECT_TRUE(store().childGroups().isEmpty());
}

// The author is left as shown and the other fields are changed, so the saved result covers both
// untouched and edited values.
TEST_F(StoresTest, DefaultsDialogShowsConfirmsAndBrowses) {
    stores.defaults.author = "Ann";
    stores.defaults.faster_compress_speed = false;
    const std::string existing = makeFolder(QStringLiteral("out"));
    stores.defaults.target_directory = existing;
    editor::TFormProjectDefaultSetting dialog(stores.defaults, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("方案默认设置"));
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("EditAuthor"))->text(), "Ann");
    // The one boolean is shown as a pair of radio buttons: false selects RadioBetterRatio, true
    // RadioFasterSpeed.
    EXPECT_TRUE(dialog.findChild<QRadioButton*>(QStringLiteral("RadioBetterRatio"))->isChecked());

    // The browser starts in the folder the field names and its choice
    // replaces the field.
    ui.chooseFolderNext(std::string("/chosen"));
    // The answer has to be queued before this click, since the browser is opened and answered
    // within it.
    dialog.findChild<QPushButton*>(QStringLiteral("BtnBrowseTargetDirectory"))->click();
    const auto browse = ui.calls(platform::RecordedUiCall::Kind::BrowseFolder);
    ASSERT_EQ(browse.size(), 1u);
    EXPECT_EQ(browse[0].text, local(QStringLiteral("浏览文件夹")));
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("EditTargetDirectory"))->text(),
              QStringLiteral("/chosen"));

    dialog.findChild<QLineEdit*>(QStringLiteral("EditEMail"))->setText(QStringLiteral("a@b.c"));
    dialog.findChild<QRadioButton*>(QStringLiteral("RadioFasterSpeed"))->setChecked(true);
    dialog.findChild<QCheckBox*>(QStringLiteral("ChkSelfExecutable"))->setChecked(true);
    activate(dialog, "LinkOk");
    // A fresh object filled from the store, so the values below cannot come from the one the
    // dialog edited.
    editor::TProjectDefaultSetting saved;
    saved.load();
    EXPECT_EQ(saved.author, "Ann");
    EXPECT_EQ(saved.email, "a@b.c");
    EXPECT_EQ(saved.target_directory, "/chosen");
    EXPECT_TRUE(saved.faster_compress_speed);
    EXPECT_TRUE(saved.self_executable);
}

// Enter in a field is no click on "浏览...": the browser opens only from its
// button.
TEST_F(StoresTest, EnterInAFieldOfTheDefaultsDialogOpensNoBrowser) {
    // In a QDialog, Return presses the default button, and push buttons there are candidates for
    // it unless autoDefault is turned off. That is how a browse button could open from a text
    // field.
    editor::TFormProjectDefaultSetting dialog(stores.defaults, nullptr);
    dialog.show();
    for (const char* name : {"EditAuthor", "EditTargetDirectory"}) {
        auto* field = dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_TRUE(ui.calls(platform::RecordedUiCall::Kind::BrowseFolder).empty()) << name;
    }
}

// The dialogs' OK and Cancel are taken by Tab, not by a click, and show that
// they have the focus.
TEST_F(StoresTest, LinkCaptionsShowTheFocusTheyTake) {
    // The captions are not push buttons, so taking the focus by Tab and drawing it are things they
    // have to provide themselves.
    editor::TFormOptions dialog(stores.options, nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* ok = dialog.findChild<editor::LinkCaption*>(QStringLiteral("LinkOk"));
    EXPECT_EQ(ok->focusPolicy(), Qt::TabFocus);
    // Taken before any Tab is pressed, as the picture the focused caption must differ from.
    const QImage unfocused = ok->grab().toImage();
    // Tabs until OK has the focus, four times at most so that a broken tab order ends in a failure
    // instead of an endless loop. The loop also stops when no widget has the focus, as keyClick
    // needs a widget to send to.
    for (int tabs = 0; tabs < 4 && !ok->hasFocus() && QApplication::focusWidget(); ++tabs)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(ok->hasFocus());
    EXPECT_NE(ok->grab().toImage(), unfocused);
}

// Each dialog is shown before the check, since Tab passes over widgets that are not visible. The
// text given with it names the dialog.
TEST_F(StoresTest, TabFollowsTheLayoutOfBothDialogs) {
    editor::TFormOptions options(stores.options, nullptr);
    options.show();
    editortest::expectTabFollowsLayout(options, "options");
    editor::TFormProjectDefaultSetting defaults(stores.defaults, nullptr);
    defaults.show();
    editortest::expectTabFollowsLayout(defaults, "project defaults");
}

}  // namespace
