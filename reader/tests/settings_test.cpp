// Reading the reader configuration into what the window does, and what the
// reader remembers of each book in the user's settings.

#include "book_memory.h"
#include "reader_settings.h"

#include <QFileInfo>
#include <QSettings>

#include <gtest/gtest.h>

using reader::BorderStyle;
using enum reader::ButtonState;
using reader::ReaderSettings;
using enum reader::ToolbarButton;
using reader::WindowPos;
using reader::WindowSizeMode;

// A book that leaves a key out relies on these defaults, so changing one changes how such a book
// opens. The empty list stands for a configuration with no keys at all.
TEST(ReaderSettings, AbsentKeysGiveAPlainReader) {
    const ReaderSettings s = ReaderSettings::fromConfig({});
    EXPECT_EQ(s.startPage, "/index.htm");
    EXPECT_TRUE(s.menuBar && s.toolBar && s.searchBar && s.statusBar);
    EXPECT_TRUE(s.contentsEnabled && s.contentsAtStartup);
    EXPECT_FALSE(s.showSplash);
    EXPECT_EQ(s.sizeMode, WindowSizeMode::Normal);
    EXPECT_EQ(s.border, BorderStyle::Sizeable);
    // No border key is given here and all three boxes are on. WindowPositionAndBorder gives
    // border_style and border_icon_close, and there the two boxes it leaves out are off.
    EXPECT_TRUE(s.closeBox && s.minimizeBox && s.maximizeBox);
    EXPECT_TRUE(s.systemAbout);
    // The loop walks the whole of buttons, so a button added there is held to the same default
    // without touching this test.
    for (auto state : s.buttons) EXPECT_EQ(state, kButtonEnabled);
}

// Backslashes turn into slashes and a missing leading slash is added: "\sub\intro.htm" becomes
// "/sub/intro.htm" and "about.htm" becomes "/about.htm".
TEST(ReaderSettings, StartPageAndFilesAreBookPaths) {
    const ReaderSettings s = ReaderSettings::fromConfig({{"start_page", "\\sub\\intro.htm"},
                                                         {"logo_image", "\\img\\logo.gif"},
                                                         {"about_dlg_contentfile", "about.htm"}});
    EXPECT_EQ(s.startPage, "/sub/intro.htm");
    EXPECT_EQ(s.logoImage, "/img/logo.gif");
    EXPECT_EQ(s.aboutPage, "/about.htm");
}

// The toolbar is the one bar left on among three that are off, so reading its flag from another
// bar's key would fail here.
TEST(ReaderSettings, BarsAndContentsFollowTheirFlags) {
    const ReaderSettings s = ReaderSettings::fromConfig({{"enable_menubar", "false"},
                                                         {"enable_toolbar", "true"},
                                                         {"enable_searchbar", "false"},
                                                         {"enable_statusbar", "false"},
                                                         {"enable_contenttree", "true"},
                                                         {"show_toc_at_startup", "false"},
                                                         {"show_directory_tree", "true"}});
    EXPECT_FALSE(s.menuBar);
    EXPECT_TRUE(s.toolBar);
    EXPECT_FALSE(s.searchBar);
    EXPECT_FALSE(s.statusBar);
    EXPECT_FALSE(s.contentsAtStartup);
    EXPECT_TRUE(s.directoryTree);
}

TEST(ReaderSettings, ToolbarButtonsTakeZeroOneTwo) {
    const ReaderSettings s = ReaderSettings::fromConfig({{"tbo_back", "1"},
                                                         {"tbo_bookmarks", "2"},
                                                         {"tbo_exit", "0"},
                                                         {"tbo_print", "7"},
                                                         {"tbo_home", "x"}});
    EXPECT_EQ(s.button(kButtonBack), kButtonDisabled);
    EXPECT_EQ(s.button(kButtonBookmarks), kButtonHidden);
    EXPECT_EQ(s.button(kButtonExit), kButtonEnabled);
    // 7 is outside the three known states and "x" is no number. Both fall back to enabled, so a
    // bad value never takes a button away.
    EXPECT_EQ(s.button(kButtonPrint), kButtonEnabled);
    EXPECT_EQ(s.button(kButtonHome), kButtonEnabled);
}

// Either size key alone is enough to choose Custom. In the last row "wide" is no number and -5 is
// negative, so both sides become 0, yet the mode stays Custom because the keys are there.
TEST(ReaderSettings, WindowSizeModes) {
    struct Case {
        reader::ConfigPairs pairs;
        WindowSizeMode mode;
        // Left as {} this is Qt's invalid size of -1 by -1, not 0 by 0, which is why the loop
        // compares it for Custom rows alone.
        QSize size;
    };
    const Case cases[] = {
        {{{"fullscreen", "true"}}, WindowSizeMode::FullScreen, {}},
        {{{"window_maximize", "true"}}, WindowSizeMode::Maximized, {}},
        {{{"window_size_cx", "640"}, {"window_size_cy", "480"}},
         WindowSizeMode::Custom,
         {640, 480}},
        // An empty width is absent: only the height is the author's.
        {{{"window_size_cy", "480"}}, WindowSizeMode::Custom, {0, 480}},
        {{{"window_size_cx", "wide"}, {"window_size_cy", "-5"}}, WindowSizeMode::Custom, {0, 0}},
    };
    for (const Case& c : cases) {
        const ReaderSettings s = ReaderSettings::fromConfig(c.pairs);
        EXPECT_EQ(s.sizeMode, c.mode);
        if (c.mode == WindowSizeMode::Custom) {
            EXPECT_EQ(s.customSize, c.size);
        }
    }
}

// window_left and window_top become x and y in that order, so 40 and 30 give QPoint(40, 30).
TEST(ReaderSettings, WindowPositionAndBorder) {
    const ReaderSettings custom = ReaderSettings::fromConfig({{"window_pos", "customize"},
                                                              {"window_left", "40"},
                                                              {"window_top", "30"},
                                                              {"border_style", "toolwindow"},
                                                              {"border_icon_close", "true"}});
    EXPECT_EQ(custom.placement, WindowPos::Customize);
    EXPECT_EQ(custom.customPosition, QPoint(40, 30));
    EXPECT_EQ(custom.border, BorderStyle::ToolWindow);
    // A book that describes its border lists exactly the boxes it wants.
    EXPECT_TRUE(custom.closeBox);
    EXPECT_FALSE(custom.minimizeBox);
    EXPECT_FALSE(custom.maximizeBox);

    EXPECT_EQ(ReaderSettings::fromConfig({{"window_pos", "screen_center"}}).placement,
              WindowPos::ScreenCenter);
    // Values are matched by exact case: "Customize" is not "customize", so the placement falls
    // back to Default.
    EXPECT_EQ(ReaderSettings::fromConfig({{"window_pos", "Customize"}}).placement,
              WindowPos::Default);
    EXPECT_EQ(ReaderSettings::fromConfig({{"border_style", "none"}}).border, BorderStyle::None);
    EXPECT_EQ(ReaderSettings::fromConfig({{"border_style", "sizeable_toolwindow"}}).border,
              BorderStyle::SizeableToolWindow);
}

// The delay is given in seconds and kept in milliseconds, so "1.5" gives 1500. Empty, unreadable
// and negative values give 3000, and long ones stop at 60000: 86400 seconds would otherwise hold
// the splash for a day.
TEST(ReaderSettings, SplashNeedsAPictureAndASensibleDelay) {
    // Keeps the splash on and its picture set, so the delay is the one thing that differs between
    // the calls.
    const auto withDelay = [](const char* delay) {
        return ReaderSettings::fromConfig(
            {{"show_splash", "true"}, {"splash_image", "\\s.png"}, {"splash_delay_time", delay}});
    };
    EXPECT_TRUE(withDelay("2").showSplash);
    EXPECT_EQ(withDelay("2").splashDelayMs, 2000);
    EXPECT_EQ(withDelay("1.5").splashDelayMs, 1500);
    EXPECT_EQ(withDelay("").splashDelayMs, 3000);
    EXPECT_EQ(withDelay("soon").splashDelayMs, 3000);
    EXPECT_EQ(withDelay("-4").splashDelayMs, 3000);
    EXPECT_EQ(withDelay("86400").splashDelayMs, 60000);
    // A number this large fits no integer type, so the limit has to apply before any conversion to
    // one.
    EXPECT_EQ(withDelay("1e300").splashDelayMs, 60000);
    EXPECT_EQ(withDelay("inf").splashDelayMs, 60000);
    // NaN compares false with every number, so a plain range check can let it through. It has to
    // end up with the default, unlike infinity, which is cut to the limit.
    EXPECT_EQ(withDelay("nan").splashDelayMs, 3000);
    // Asking for a splash without naming a picture leaves it off, since there would be nothing to
    // show.
    EXPECT_FALSE(ReaderSettings::fromConfig({{"show_splash", "true"}}).showSplash);
    const ReaderSettings strict = ReaderSettings::fromConfig(
        {{"splash_close_by_mouse", "false"}, {"splash_close_by_key", "false"}});
    EXPECT_FALSE(strict.splashCloseByMouse);
    EXPECT_FALSE(strict.splashCloseByKey);
}

// The two sides of the size stand or fall together: with a width of 400 and a height of "tall",
// the usable 400 is dropped as well and 411 by 280 comes back whole.
TEST(ReaderSettings, AboutBoxTakesTheAuthorsPageAndSize) {
    const ReaderSettings page =
        ReaderSettings::fromConfig({{"about_dlg_sys", "false"},
                                    {"about_dlg_contentfile", "\\about.htm"},
                                    {"about_dlg_cx", "500"},
                                    {"about_dlg_cy", "350"}});
    EXPECT_FALSE(page.systemAbout);
    EXPECT_EQ(page.aboutPage, "/about.htm");
    EXPECT_EQ(page.aboutPageSize, QSize(500, 350));
    // A size that is not a number keeps the built-in size.
    EXPECT_EQ(ReaderSettings::fromConfig({{"about_dlg_cx", "400"}, {"about_dlg_cy", "tall"}})
                  .aboutPageSize,
              QSize(411, 280));
}

// The name goes in as UTF-8 bytes and must come out as the same text. Read byte by byte as
// Latin-1, each Chinese character would turn into three wrong ones.
TEST(ReaderSettings, TextsComeFromTheLocaleCodePage) {
    const ReaderSettings s = ReaderSettings::fromConfig({{"bookname", "我的 EBook"}});
    EXPECT_EQ(s.bookName, QString::fromUtf8("我的 EBook"));
}

namespace {

// Builds a new object on each call, but all of them reach the same stored settings. The two names
// must match those BookMemory uses, or the tests would clear and inspect a different file. The
// main program of the tests points the storage at a temporary folder.
QSettings userSettings() { return QSettings("morvane software", "Quillbind"); }

}  // namespace

// A book's ID is the author's text: one that is no GUID is hashed before it
// becomes a settings key, so a huge one cannot fill the settings read at
// every start.
TEST(BookMemory, AnIdThatIsNoGuidIsHashedBeforeItBecomesAKey) {
    const QString guid = QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
    // A GUID is kept as written, so its lower-case spelling is a key of its own. With no ID the
    // book's path serves, its slashes turned into bars because QSettings reads a slash as a group
    // separator. The fourth ID lacks one final digit and so counts as ordinary text.
    const struct {
        QString id;
        QString key;  // empty: a hash
    } cases[] = {
        {guid, guid},
        {guid.toLower(), guid.toLower()},
        {QString(), QStringLiteral("|books|a.ebk")},
        {QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964F}"), {}},
        {QStringLiteral("my book"), {}},
        {QString(4 << 20, QLatin1Char('x')), {}},
    };
    for (const auto& c : cases) {
        const QString key = reader::BookMemory::bookKey(c.id, "/books/a.ebk");
        if (c.key.isEmpty()) {
            EXPECT_TRUE(key.startsWith("id-")) << qPrintable(key);
            // The prefix takes 3 characters and the hash 40, whether the ID has 7 characters, as
            // "my book", or over four million.
            EXPECT_EQ(key.size(), 43);
        } else {
            EXPECT_EQ(key, c.key);
        }
    }

    // Clears the whole group first, so entries left by another test cannot count towards the file
    // size below.
    userSettings().remove("Lectorin");
    const QString huge(4 << 20, QLatin1Char('x'));
    {
        // The block ends this object before the next one is built, so the step read back comes
        // from the settings and not from the object's own state.
        reader::BookMemory memory(huge, "/books/a.ebk");
        memory.setTextSizeStep(2);
        memory.addBookmark({"Chapter", "/a.htm"});
        memory.setReadingPosition({"/a.htm", 120});
    }
    EXPECT_EQ(reader::BookMemory(huge, "/books/a.ebk").textSizeStep(), 2);
    QSettings settings = userSettings();
    // QSettings may hold changes in memory for a while. Without this the size on disk could be
    // measured before the entries are written.
    settings.sync();
    EXPECT_LT(QFileInfo(settings.fileName()).size(), 4096);
    userSettings().remove("Lectorin");
}

// Two books that share a GUID (a copied project) keep their own places; a
// place kept for the GUID alone is found until the book keeps its own.
TEST(BookMemory, BooksSharingAGuidKeepTheirOwnPlaces) {
    userSettings().remove("Lectorin");
    const QString guid = QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
    reader::BookMemory first(guid, "/books/first.ebk");
    reader::BookMemory copy(guid, "/books/copy.ebk");
    first.setReadingPosition({"/one.htm", 10});
    // The copy must find nothing here: a place saved by one file is not stored under the GUID
    // alone, where the other would pick it up.
    EXPECT_FALSE(copy.readingPosition());
    copy.setReadingPosition({"/two.htm", 20});
    // Stops the test if the place is gone, because the next lines dereference the optional. It
    // also shows that saving the copy's place left the first one alone.
    ASSERT_TRUE(first.readingPosition());
    EXPECT_EQ(first.readingPosition()->path, "/one.htm");
    EXPECT_EQ(copy.readingPosition()->path, "/two.htm");
    // Bookmarks and text size stay the book's, whichever copy is read.
    first.setTextSizeStep(3);
    EXPECT_EQ(copy.textSizeStep(), 3);

    const QString older = QStringLiteral("{11111111-2222-3333-4444-555555555555}");
    // Written by hand under the GUID with no file path in the key, so it belongs to no particular
    // copy and the first book to ask can find it.
    userSettings().setValue("Lectorin/Books/" + older + "/LastPage", "/left.htm");
    reader::BookMemory kept(older, "/books/older.ebk");
    ASSERT_TRUE(kept.readingPosition());
    EXPECT_EQ(kept.readingPosition()->path, "/left.htm");
    kept.setReadingPosition({"/next.htm", 0});
    // Once a book has saved its own place, the one kept for the GUID alone is no longer offered,
    // so another copy starts without a stale page.
    EXPECT_FALSE(reader::BookMemory(older, "/books/other.ebk").readingPosition());
    EXPECT_EQ(kept.readingPosition()->path, "/next.htm");
    userSettings().remove("Lectorin");
}
