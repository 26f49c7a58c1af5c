// The settings pages driven as an author drives them: filled from a project,
// edited, stored back, with their messages, questions and enabling rules.

#include "page_fixture.h"
#include "tab_order.h"

#include "previews/window_preview.h"

#include "project/contents_settings.h"
#include "project/project.h"
#include "project/settings_by_name.h"
#include "toc/toc_page.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeView>
#include <QUndoStack>
#include <QUrl>

#include <fstream>
#include <iterator>
#include <map>

namespace {

using editortest::local;
using editortest::PagesTest;
using platform::MessageAnswer;
using platform::RecordedUiCall;

// The settings by their project-file names, so a difference names the setting.
std::map<std::string, std::string> byName(const project::ProjectSettings& settings) {
    // The map sorts by name, so two equal sets of settings compare equal whatever order the list
    // gives, and a name listed twice keeps its last value.
    std::map<std::string, std::string> named;
    for (auto& [name, value] : project::settings_by_name::list(settings)) named[name] = value;
    return named;
}

// Creation values everywhere except in the settings of the table-of-contents
// page, which these tests do not drive: storing must bring the rest back.
project::ProjectSettings clearedExceptContents(const project::ProjectSettings& settings) {
    // A setting that a page fails to store stays at its creation value here, so it shows as a
    // difference in expectPagesBringBack whenever the loaded value was another one. The three
    // contents settings are carried over and therefore cannot differ for that reason.
    project::ProjectSettings cleared;
    cleared.enable_toc = settings.enable_toc;
    cleared.show_at_startup = settings.show_at_startup;
    cleared.show_ebk_source_tree = settings.show_ebk_source_tree;
    return cleared;
}

// Loads `file`, fills the pages from it, clears what they hold and stores
// them back: every setting must come back as loaded.
void expectPagesBringBack(editor::PageSet& pages, project::TProject& project,
                          const std::string& file) {
    // Load takes no argument and reads the file named here, so the name has to be set first.
    project.setFileName(file);
    project.Load();
    // The copy is taken before the fill because fillAll may write to the project itself: it gives
    // a project without an ID a new one. A file used here therefore needs an ID of its own, or the
    // comparison below would differ in it.
    const project::ProjectSettings loaded = project.settings;
    pages.fillAll(project);
    // Replacing the settings between fill and store leaves the pages as the source of the other
    // values. Without this, a page that stored nothing would still pass, because the loaded values
    // would simply still be there.
    project.settings = clearedExceptContents(loaded);
    pages.storeAll(project);
    EXPECT_EQ(byName(project.settings), byName(loaded));
}

std::string readBytes(const QString& path) {
    // Binary mode keeps line endings as they are in the file, so the comparison covers the exact
    // bytes written.
    std::ifstream file(path.toStdString(), std::ios::binary);
    // The empty braces become a default-constructed iterator, which marks the end of the stream. A
    // file that cannot be opened reads as an empty string.
    return {std::istreambuf_iterator<char>(file), {}};
}

// Every setting away from its creation value (and from the editor's
// defaults), with texts in Chinese where a text can be.
project::ProjectSettings everySettingChanged(const std::string& sourceFolder) {
    // Several values are deliberately odd, to show that the pages carry texts through without
    // trimming, parsing or correcting them. A setting added to the project belongs here too, with
    // a value other than its creation value, or the round trip cannot notice that it is lost.
    project::ProjectSettings s;
    s.ebook_features = project::kFeatureBasic | project::kFeatureLogo;
    s.guid = "{0A1B2C3D-4E5F-4061-8293-A4B5C6D7E8F9}";
    s.title = local(QStringLiteral("我的书"));
    s.description = "A description";
    s.author = local(QStringLiteral("作者甲"));
    s.homepage = "https://example.org";
    s.email = "me@example.org";
    s.copyright = "(c) me";
    s.comments = "line one\nline two";
    // The trailing blank must survive both the field and the file.
    s.target_directory = "/out/books ";
    s.ebk_filename = "book";
    s.self_executable = true;
    s.compress_option = project::CompressOption::FastSpeed;
    s.ebook_directory = sourceFolder;
    s.start_page = sourceFolder + "/index.htm";
    s.customize_ebook_icon = true;
    s.ebook_icon = sourceFolder + "/book.ico";
    s.enable_toc = true;
    s.show_at_startup = true;
    s.show_ebk_source_tree = true;
    s.show_splash = true;
    // The delay has to lie within the range the splash page accepts, since a fill corrects others:
    // "20000" would be shown, and then stored, as "10000".
    s.delay_time = "5";
    s.close_by_mouse = true;
    s.close_by_key = true;
    s.splash_image = sourceFolder + "/splash.gif";
    s.customized_logo = true;
    s.logo_image = sourceFolder + "/logo.gif";
    s.logo_url = "https://example.org/logo";
    s.logo_tooltip = local(QStringLiteral("标识"));
    // Full screen disables the width and height fields, so the two sizes below also check that
    // disabled fields are stored.
    s.window_size = project::WindowSize::Fullscreen;
    s.window_size_cx = "800";
    // Not a number on purpose: the height must come back as text, exactly as it was.
    s.window_size_cy = "abc";
    s.window_pos = project::WindowPos::Customize;
    s.window_pos_left = "10";
    s.window_pos_top = "20";
    // With this style the border icon boxes are disabled, yet the icons set on the next line must
    // still be stored from them.
    s.border_style = project::BorderStyle::ToolWindow;
    s.border_icon = project::kBorderIconClose | project::kBorderIconMaximize;
    s.ebook_bars = project::kBarSearch | project::kBarStatus;
    // The system dialog disables the content file and size fields, whose values below must come
    // back all the same.
    s.about_dialog_sys = true;
    s.about_dialog_content_file = sourceFolder + "/about.htm";
    s.about_dialog_defdlg_background_image = sourceFolder + "/back.jpg";
    s.about_dialog_cx = "500";
    // An empty height is a value of its own and must not be replaced by a default such as the 300
    // a fresh page shows.
    s.about_dialog_cy = "";
    // The values 1, 2, 0 repeat over the eleven buttons, so neighbours always differ and two
    // adjacent lists that were swapped would show up.
    s.toolbar_button_options = {1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2};
    return s;
}

TEST_F(PagesTest, StoringWhatWasFilledWritesTheSameFile) {
    const std::string folder = local(source.path());
    const QString first = elsewhere.filePath(QStringLiteral("first.qbj"));
    const QString second = elsewhere.filePath(QStringLiteral("second.qbj"));
    {
        // A project object of its own writes the first file, so the file is what carries the
        // values over to the fixture's project.
        project::TProject original(host);
        original.settings = everySettingChanged(folder);
        original.setFileName(local(first));
        ASSERT_TRUE(original.Save());
    }
    expectPagesBringBack(pages, project, local(first));
    // The new name keeps the first file intact, so that there are two files to compare.
    project.setFileName(local(second));
    ASSERT_TRUE(project.Save());
    // The settings were already compared by name; comparing bytes adds whatever else the file
    // holds, such as the order and form of its entries.
    EXPECT_EQ(readBytes(second), readBytes(first));
}

TEST_F(PagesTest, TheSampleProjectReadsBackUnchanged) {
    // The values here are whatever the sample file holds, not ones made up in this file. The
    // sample must have an ID, because a fill would otherwise create one and the comparison would
    // fail.
    expectPagesBringBack(pages, project, QB_SAMPLE_PROJECT);
}

TEST_F(PagesTest, EveryKindOfControlReportsItsEdits) {
    fillWithSourceFolder();
    // The spy is made after the fill, so signals sent while filling are not counted as edits.
    QSignalSpy edits(&pages, &editor::PageSet::edited);
    // A change added here must really alter its control: setText with the text already shown emits
    // no textChanged, and clicking a radio button that is already checked toggles nothing. The
    // changes run in order on the same pages, so each meets the state left by those before it.
    const std::function<void()> changes[] = {
        [&] { edit("EditProjectTitle")->setText(QStringLiteral("新标题")); },
        [&] { control<QPlainTextEdit>("MemoProjectComments")->setPlainText(QStringLiteral("x")); },
        [&] { button("RadioCompressBetter")->click(); },
        [&] { button("ChkSelfExecutable")->click(); },
        [&] { button("ChkEnableSplash")->click(); },
        [&] { edit("EditSplashDelayTime")->setText(QStringLiteral("9")); },
        [&] { button("RadioBSThin")->click(); },
        [&] { button("ChkShowStatusBar")->click(); },
        [&] { control<QComboBox>("ComboTBC_Exit")->setCurrentIndex(2); },
        [&] { button("RadioAboutSystemGenerated")->click(); },
        [&] { edit("EditAboutPreviewDlgWidth")->setText(QStringLiteral("1")); },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        // Cleared for each change, so that a signal from an earlier control cannot stand in for a
        // missing one.
        edits.clear();
        changes[i]();
        // One change may send the signal more than once; what matters is that it does not go
        // unreported.
        EXPECT_GE(edits.count(), 1) << "change " << i;
    }
}

TEST_F(PagesTest, AFreshWindowShowsTheDesignTimeState) {
    // Nothing is filled in this test, so it sees the controls as the pages create them, before any
    // project has touched them.
    EXPECT_TRUE(button("RadioCompressBetter")->isChecked());
    EXPECT_TRUE(button("ChkSelfExecutable")->isChecked());
    EXPECT_FALSE(button("ChkCustomizeEBookIcon")->isChecked());
    EXPECT_FALSE(edit("EditEbkIcon")->isEnabled());
    EXPECT_FALSE(button("BtnBrowseEbkIcon")->isEnabled());
    EXPECT_FALSE(button("ChkEnableSplash")->isChecked());
    EXPECT_FALSE(edit("EditSplashDelayTime")->isEnabled());
    // This "0" belongs to the unfilled page. A fill with an empty delay shows "2" instead, as the
    // splash delay test checks.
    EXPECT_EQ(text("EditSplashDelayTime"), QStringLiteral("0"));
    EXPECT_EQ(text("EditAboutPreviewDlgWidth"), QStringLiteral("400"));
    EXPECT_EQ(text("EditAboutPreviewDlgHeight"), QStringLiteral("300"));
    for (const char* list : {"ComboTBC_Back", "ComboTBC_Exit"})
        EXPECT_EQ(control<QComboBox>(list)->currentText(), QStringLiteral("启用")) << list;
}

// ------------------------------------------------------------ project details

TEST_F(PagesTest, AProjectWithoutIdGetsOneOnFill) {
    // The fixture's project starts without an ID. The fill writes the new one into the project's
    // settings as well as into the field, which is why it can be read from both below.
    pages.fillAll(project);
    const std::string id = project.settings.guid;
    // 38 characters are 32 hexadecimal digits, 4 hyphens and 2 braces.
    ASSERT_EQ(id.size(), 38u);
    EXPECT_TRUE(platform::parseGuid(id));
    EXPECT_EQ(local(text("EditGUID")), id);
    // Finding none of these letters means that the hexadecimal digits are in upper case.
    EXPECT_EQ(local(text("EditGUID")).find_first_of("abcdef"), std::string::npos);
}

TEST_F(PagesTest, NewIdIsMadeOnlyWhenTheAuthorAgrees) {
    // With an ID already present the fill creates none, so the button is the one thing that can
    // change it.
    project.settings.guid = "{0A1B2C3D-4E5F-4061-8293-A4B5C6D7E8F9}";
    pages.fillAll(project);
    QSignalSpy edits(&pages, &editor::PageSet::edited);

    // The answer has to be queued before the click, because the question is asked and answered
    // while click() runs.
    ui.answerNext(MessageAnswer::No);
    button("BtnNewGUID")->click();
    // Nothing is stored in this test, so the project keeps the old ID and serves as the reference
    // for both answers.
    EXPECT_EQ(local(text("EditGUID")), project.settings.guid);
    EXPECT_EQ(edits.count(), 0);

    ui.answerNext(MessageAnswer::Yes);
    button("BtnNewGUID")->click();
    EXPECT_NE(local(text("EditGUID")), project.settings.guid);
    EXPECT_TRUE(platform::parseGuid(local(text("EditGUID"))));
    // The spy is never cleared, so this is the total: none for the refusal and one for the
    // agreement.
    EXPECT_EQ(edits.count(), 1);

    const auto asked = ui.calls(RecordedUiCall::Kind::Message);
    // The question is asked both times, whatever the answer. The size is asserted because the
    // lines below index into the list.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].text, local(QStringLiteral("你真的想更改 eBook ID 吗？")));
    EXPECT_EQ(asked[0].caption, local(QStringLiteral("更改 eBook ID")));
    EXPECT_EQ(asked[0].buttons, platform::MessageButtons::YesNo);
    EXPECT_EQ(asked[0].icon, platform::MessageIcon::Question);
}

TEST_F(PagesTest, CopyPutsTheIdOnTheClipboardAndLeavesNoSelection) {
    project.settings.guid = "{0A1B2C3D-4E5F-4061-8293-A4B5C6D7E8F9}";
    pages.fillAll(project);
    // Emptied first, so that a text left over from earlier cannot make the comparison pass.
    QApplication::clipboard()->clear();
    button("BtnCopyEBookID")->click();
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("{0A1B2C3D-4E5F-4061-8293-A4B5C6D7E8F9}"));
    // A QLineEdit copies its selected text, so a copy made through the field has to drop the
    // selection again afterwards.
    EXPECT_FALSE(edit("EditGUID")->hasSelectedText());
}

// ------------------------------------------------------------ compiler options

TEST_F(PagesTest, TargetFolderBrowserStartsAtTheFieldOrTheTemporaryFolder) {
    pages.fillAll(project);
    // No value stands for a dialog the author cancels. The request is recorded all the same, so
    // its starting folder and texts can be checked.
    ui.chooseFolderNext(std::nullopt);
    button("BtnBrowseTargetDir")->click();
    EXPECT_EQ(ui.lastFolder.initialFolder, local(QDir::tempPath()));
    EXPECT_EQ(ui.lastFolder.title, local(QStringLiteral("浏览文件夹")));
    EXPECT_EQ(ui.lastFolder.prompt,
              local(QStringLiteral("选择一个文件夹作为 EBook 编译输出文件夹")));
    // Cancelling leaves the field as it was, here empty, and does not put the temporary folder
    // into it.
    EXPECT_TRUE(text("EditTargetDir").isEmpty());

    ui.chooseFolderNext("/chosen/out");
    button("BtnBrowseTargetDir")->click();
    EXPECT_EQ(text("EditTargetDir"), QStringLiteral("/chosen/out"));
    // This third dialog is cancelled as well; it is opened just to see that it starts at the
    // folder chosen before.
    ui.chooseFolderNext(std::nullopt);
    button("BtnBrowseTargetDir")->click();
    EXPECT_EQ(ui.lastFolder.initialFolder, "/chosen/out");
}

// ------------------------------------------------------------ files

TEST_F(PagesTest, AMissingSourceFolderIsReportedAndTheViewsFallBack) {
    // While the splash flag of the host is set, the missing folder is not reported; the views fall
    // back in both cases.
    const struct {
        bool splash;
        bool reported;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        ui.clear();
        host.splash = c.splash;
        // A new spy for each case starts at zero, so the count below belongs to one fill.
        QSignalSpy rooted(&pages, &editor::PageSet::sourceFolderRooted);
        // The two cases need different folders, because filling in the same folder again does not
        // root the views again and the second case would see no signal.
        project.settings.ebook_directory = c.splash ? "/no/such/folder/b" : "/no/such/folder/a";
        pages.fillAll(project);
        ASSERT_EQ(rooted.count(), 1);
        // An empty path in the signal tells the views that there is no usable source folder.
        EXPECT_TRUE(rooted.at(0).at(0).toString().isEmpty());
        // The field still shows the folder as stored, so the author can see and correct it,
        // although the views do not use it.
        EXPECT_EQ(local(text("EditEbkSourceDir")), project.settings.ebook_directory);
        if (c.reported) {
            const auto shown = ui.calls(RecordedUiCall::Kind::Message);
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].text,
                      local(QStringLiteral("eBook 源文件夹:    /no/such/folder/a 不存在!")));
            EXPECT_EQ(shown[0].caption, local(QStringLiteral("错误")));
            EXPECT_EQ(shown[0].icon, platform::MessageIcon::Information);
        } else {
            EXPECT_TRUE(messages().empty());
        }
    }
}

TEST_F(PagesTest, RefillingTheSameSourceFolderDoesNotReRootTheViews) {
    // Made before the first fill, so that the first rooting is counted and the second fill can be
    // seen to add nothing.
    QSignalSpy rooted(&pages, &editor::PageSet::sourceFolderRooted);
    fillWithSourceFolder();
    ASSERT_EQ(rooted.count(), 1);
    // The signal carries the cleaned path, so the expected path goes through cleanPath too.
    EXPECT_EQ(rooted.at(0).at(0).toString(), QDir::cleanPath(source.path()));
    pages.fillAll(project);
    EXPECT_EQ(rooted.count(), 1);
}

TEST_F(PagesTest, ASourceFolderWithBlanksIsUsedWithoutThem) {
    QSignalSpy rooted(&pages, &editor::PageSet::sourceFolderRooted);
    project.settings.ebook_directory = " " + local(source.path()) + " ";
    pages.fillAll(project);
    // No message means that the folder was looked up without its blanks; with them it would have
    // been reported as missing.
    EXPECT_TRUE(messages().empty());
    ASSERT_EQ(rooted.count(), 1);
    EXPECT_EQ(rooted.at(0).at(0).toString(), QDir::cleanPath(source.path()));
    // Only the use of the folder is trimmed: the field keeps the text with its blanks, so that
    // storing does not alter the setting.
    EXPECT_EQ(local(text("EditEbkSourceDir")), project.settings.ebook_directory);
}

TEST_F(PagesTest, BrowsingTheSourceFolderReRootsTheViews) {
    pages.fillAll(project);
    // Made after the fill, so that the one signal expected below comes from browsing.
    QSignalSpy rooted(&pages, &editor::PageSet::sourceFolderRooted);
    ui.chooseFolderNext(local(source.path()));
    button("BtnBrowseEbkSourceDir")->click();
    EXPECT_EQ(ui.lastFolder.prompt, local(QStringLiteral("请选择你的 eBook 源目录")));
    EXPECT_EQ(text("EditEbkSourceDir"), source.path());
    ASSERT_EQ(rooted.count(), 1);
    EXPECT_EQ(rooted.at(0).at(0).toString(), QDir::cleanPath(source.path()));
}

TEST_F(PagesTest, StartPageBrowseNeedsAnExistingSourceFolder) {
    const struct {
        std::string folder;
        QString message;
    } cases[] = {
        {"", QStringLiteral("请首先选择一个 eBook 源目录。")},
        {"/no/such/book", QStringLiteral("/no/such/book 是一个无效的目录!")},
    };
    for (const auto& c : cases) {
        project.settings.ebook_directory = c.folder;
        pages.fillAll(project);
        // The fill may itself report the missing folder, so the record is emptied before the click
        // that is being tested.
        ui.clear();
        button("BtnBrowseEbkStartPage")->click();
        ASSERT_EQ(messages().size(), 1u) << c.folder;
        EXPECT_EQ(messages()[0], local(c.message));
        EXPECT_EQ(ui.calls(RecordedUiCall::Kind::Message)[0].caption,
                  local(QStringLiteral("信息")));
        // The message replaces the dialog: without a usable source folder no file can be asked
        // for.
        EXPECT_TRUE(ui.calls(RecordedUiCall::Kind::OpenFile).empty());
    }
}

TEST_F(PagesTest, StartPageIsTakenAsChosenWithoutCopying) {
    fillWithSourceFolder();
    // The page lies outside the source folder. For an icon this leads to a question about copying
    // the file in; the start page is taken without one.
    const QString outside = makeFile(elsewhere.path(), QStringLiteral("outside.htm"));
    ui.chooseFileNext(local(outside));
    button("BtnBrowseEbkStartPage")->click();
    EXPECT_EQ(text("EditEbkStartPage"), outside);
    EXPECT_EQ(ui.lastOpenFile.initialFolder, local(source.path()));
    // The filter is a list of descriptions and patterns in turn, separated by bars, with
    // semicolons between the patterns of one entry.
    EXPECT_EQ(ui.lastOpenFile.filter,
              local(QStringLiteral("HTML 文件  (*.htm, *.html)|*.htm;*.html|所有文件  (*.*)|*.*")));
    EXPECT_TRUE(messages().empty());
}

TEST_F(PagesTest, StartPageTakesDropsFromTheSourceListOnly) {
    // Created before the fill, so that both the folder and the file exist when the views are
    // rooted.
    const QString page = makeFile(source.path(), QStringLiteral("sub/page.htm"));
    fillWithSourceFolder();
    QLineEdit* startPage = edit("EditEbkStartPage");
    auto* list = control<QTreeView>("ShellListEbkSource");

    // Sends the two events that the field would get from a drag and returns whether it accepted
    // the first. The drop is sent even after a refusal, so a refused file must not reach the text
    // by that way either. The events go straight to the field, so no mouse or visible window is
    // needed.
    const auto drop = [&](QMimeData* data) {
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(startPage, &enter);
        QDropEvent dropped(QPointF(2, 2), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(startPage, &dropped);
        return enter.isAccepted();
    };
    // A file dragged in from outside the editor.
    QMimeData foreign;
    // This is the same file that the list offers further down, so what makes the field refuse it
    // is the origin of the data and not the path.
    foreign.setUrls({QUrl::fromLocalFile(page)});
    EXPECT_FALSE(drop(&foreign));
    EXPECT_TRUE(startPage->text().isEmpty());

    // A folder and then a file dragged from the list.
    auto* model = static_cast<QFileSystemModel*>(list->model());
    // The folder is accepted as well as the file, and the second drop replaces the text of the
    // first.
    for (const QString& path : {QFileInfo(page).path(), page}) {
        // mimeData returns an object that the caller owns. The pointer keeps it alive through both
        // events and then deletes it.
        std::unique_ptr<QMimeData> fromList(model->mimeData({model->index(path)}));
        EXPECT_TRUE(drop(fromList.get()));
        EXPECT_EQ(startPage->text(), QDir::toNativeSeparators(path));
    }
}

// The source list speaks the editor's language whatever the system's, and
// shows its dates whole.
TEST_F(PagesTest, SourceListColumnsAreChineseAndWhole) {
    makeFile(source.path(), QStringLiteral("sub/x.htm"));
    // The sizes are chosen to reach each unit: 608 stays in bytes, 1465 / 1024 = 1.43 is shown as
    // 1.4 KB, and 3 << 20 bytes are exactly 3.0 MB.
    makeFile(source.path(), QStringLiteral("page.htm"), QByteArray(608, 'x'));
    makeFile(source.path(), QStringLiteral("style.css"), QByteArray(1465, 'x'));
    makeFile(source.path(), QStringLiteral("README"), QByteArray(3 << 20, 'x'));
    fillWithSourceFolder();
    show(editor::page_key::kFiles);
    // A fixed window size makes the space for the columns the same on each run, so the width check
    // below does not depend on a default size.
    window.resize(710, 560);
    window.show();
    auto* list = control<QTreeView>("ShellListEbkSource");
    QAbstractItemModel* model = list->model();
    // QFileSystemModel reads folders in the background, so the rows arrive later. Four are
    // expected: the folder sub and the three files made directly in the source folder, while
    // sub/x.htm is not a row of its own here.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(list->rootIndex()) == 4; }));
    QStringList headings;
    for (int column = 0; column < 4; ++column)
        headings << model->headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(headings, (QStringList{QStringLiteral("名称"), QStringLiteral("大小"),
                                     QStringLiteral("类型"), QStringLiteral("修改日期")}));

    const auto fsModel = static_cast<QFileSystemModel*>(model);
    // Gives the texts of columns 1 to 3 for one name, so in the result 0 is the size, 1 the kind
    // and 2 the date.
    const auto row = [&](const char* name) {
        const QModelIndex first = fsModel->index(QDir(source.path()).filePath(QLatin1String(name)));
        QStringList texts;
        for (int column = 1; column < 4; ++column)
            texts << first.siblingAtColumn(column).data().toString();
        return texts;
    };
    // The files were written a moment ago, so their modification date is today's.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const struct {
        const char* name;
        const char* size;
        QString kind;
    } cases[] = {
        {"sub", "", QStringLiteral("文件夹")},
        {"page.htm", "608 字节", QStringLiteral("HTM 文件")},
        {"style.css", "1.4 KB", QStringLiteral("CSS 文件")},
        {"README", "3.0 MB", QStringLiteral("文件")},
    };
    for (const auto& c : cases) {
        const QStringList texts = row(c.name);
        EXPECT_EQ(texts[0], QString::fromUtf8(c.size)) << c.name;
        EXPECT_EQ(texts[1], c.kind) << c.name;
        // The blank after the date shows that something follows it, so a column holding the bare
        // date would not pass.
        EXPECT_TRUE(texts[2].startsWith(today + QLatin1Char(' '))) << qPrintable(texts[2]);
        // The date column is as wide as its longest date, at least.
        EXPECT_GE(list->header()->sectionSize(3), list->fontMetrics().horizontalAdvance(texts[2]))
            << c.name;
    }
}

TEST_F(PagesTest, UpNeverClimbsAboveTheSourceFolder) {
    makeFile(source.path(), QStringLiteral("sub/deeper/page.htm"));
    fillWithSourceFolder();
    auto* list = control<QTreeView>("ShellListEbkSource");
    auto* model = static_cast<QFileSystemModel*>(list->model());
    // Reads the root of the list anew at each call, which makes it the folder the author is
    // looking at.
    const auto shown = [&] { return model->filePath(list->rootIndex()); };
    const QString top = QDir::cleanPath(source.path());
    EXPECT_EQ(shown(), top);

    const QModelIndex sub = model->index(top + QStringLiteral("/sub"));
    // The signal is emitted directly, in place of the double click or Enter key that would cause
    // it.
    emit list->activated(sub);
    EXPECT_EQ(shown(), top + QStringLiteral("/sub"));
    // Activating a file must not change the folder shown. The file lies one level deeper, so a
    // list that moved to the file's folder would be noticed.
    emit list->activated(model->index(top + QStringLiteral("/sub/deeper/page.htm")));
    EXPECT_EQ(shown(), top + QStringLiteral("/sub"));
    // The first click goes from sub to the source folder; the second finds nothing above it to go
    // to and stays there.
    for (const QString& expected : {top, top}) {
        button("lcFilesUpOneLevel")->click();
        EXPECT_EQ(shown(), expected);
    }
}

// ------------------------------------------------------------ choosing files

TEST_F(PagesTest, ChoosingAFileNeedsAnExistingSourceFolder) {
    for (const char* folder : {"", "/no/such/book"}) {
        // With the splash flag set, the fill does not report the missing folder, which leaves the
        // messages to the browse buttons.
        host.splash = true;
        project.settings.ebook_directory = folder;
        // These switches enable the buttons clicked below. Clicking a disabled button does
        // nothing, so no message would appear.
        project.settings.customize_ebook_icon = true;
        project.settings.show_splash = true;
        project.settings.customized_logo = true;
        project.settings.about_dialog_sys = false;
        pages.fillAll(project);
        for (const char* browse : {"BtnBrowseEbkIcon", "BtnSplashImage", "BtnBrowseLogoImage",
                                   "BtnBrowseAboutContentFile"}) {
            // Emptied before each button, so that exactly one message can be expected from every
            // click.
            ui.clear();
            button(browse)->click();
            ASSERT_EQ(messages().size(), 1u) << browse;
            EXPECT_EQ(messages()[0], local(QStringLiteral("请首先指定 eBook 源目录!")));
            EXPECT_EQ(ui.calls(RecordedUiCall::Kind::Message)[0].caption,
                      local(QStringLiteral("eBook 源目录错误")));
            EXPECT_TRUE(ui.calls(RecordedUiCall::Kind::OpenFile).empty()) << browse;
        }
    }
}

// The about page's browse buttons take the source folder without the blanks
// around it; the picture pages take it as it stands.
TEST_F(PagesTest, BlanksAroundTheSourceFolderCountWhereTheFieldIsTakenAsItStands) {
    host.splash = true;
    // The folder exists once the blanks are removed, so the two pages differ in nothing but how
    // they read the field.
    project.settings.ebook_directory = "  " + local(source.path()) + " ";
    project.settings.customize_ebook_icon = true;
    pages.fillAll(project);
    const struct {
        const char* browse;
        bool opensDialog;
    } cases[] = {{"BtnBrowseEbkIcon", false}, {"BtnBrowseAboutContentFile", true}};
    for (const auto& c : cases) {
        ui.clear();
        ui.chooseFileNext(std::nullopt);
        button(c.browse)->click();
        // The icon page takes the blanks as part of the path, finds no such folder and shows a
        // message instead of the dialog.
        EXPECT_EQ(ui.calls(RecordedUiCall::Kind::OpenFile).size(), c.opensDialog ? 1u : 0u)
            << c.browse;
        EXPECT_EQ(messages().size(), c.opensDialog ? 0u : 1u) << c.browse;
        if (c.opensDialog) {
            // The dialog gets the trimmed folder, not the text of the field.
            EXPECT_EQ(ui.lastOpenFile.initialFolder, local(source.path()));
        }
    }
}

TEST_F(PagesTest, AFileOutsideTheSourceFolderIsCopiedInWhenTheAuthorAgrees) {
    // Set before the fill, which enables the browse button along with the switch.
    project.settings.customize_ebook_icon = true;
    fillWithSourceFolder();
    const QString outside = makeFile(elsewhere.path(), QStringLiteral("book.ico"));

    ui.chooseFileNext(local(outside));
    // Refusing the copy gives up the choice altogether: the field stays empty and does not point
    // to the file outside.
    ui.answerNext(MessageAnswer::No);
    button("BtnBrowseEbkIcon")->click();
    EXPECT_TRUE(text("EditEbkIcon").isEmpty());
    EXPECT_EQ(ui.lastOpenFile.filter,
              local(QStringLiteral("图标文件   (*.ico)|*.ico|所有文件  (*.*)|*.*")));

    ui.chooseFileNext(local(outside));
    ui.answerNext(MessageAnswer::Yes);
    button("BtnBrowseEbkIcon")->click();
    const QString copied = QDir(source.path()).filePath(QStringLiteral("book.ico"));
    // The field gets the path of the copy, which keeps the file's name and lies directly in the
    // source folder.
    EXPECT_EQ(text("EditEbkIcon"), QDir::toNativeSeparators(copied));
    EXPECT_TRUE(QFileInfo::exists(copied));

    // The next dialog starts in the folder of the current icon.
    ui.chooseFileNext(std::nullopt);
    // Cancelled on purpose; the click is needed just to record the folder where the dialog starts.
    button("BtnBrowseEbkIcon")->click();
    EXPECT_EQ(QDir::cleanPath(QString::fromStdString(ui.lastOpenFile.initialFolder)),
              QDir::cleanPath(source.path()));
}

TEST_F(PagesTest, DialogsStartWhereEachPageSays) {
    const QString image = makeFile(source.path(), QStringLiteral("img/splash.gif"));
    project.settings.show_splash = true;
    project.settings.customized_logo = true;
    project.settings.splash_image = local(image);
    fillWithSourceFolder();
    // The splash page has an image, so its dialog starts in that image's folder, img. The logo
    // page has none and falls back to the source folder, while the icon page without an icon
    // passes an empty folder.
    const struct {
        const char* browse;
        std::string initialFolder;
    } cases[] = {
        {"BtnSplashImage", local(QFileInfo(image).path())},
        {"BtnBrowseLogoImage", local(source.path())},
        {"BtnBrowseEbkIcon", ""},
    };
    // The icon's browse button is disabled until its switch is on, so the pages are filled a
    // second time before the clicks.
    project.settings.customize_ebook_icon = true;
    pages.fillAll(project);
    for (const auto& c : cases) {
        ui.chooseFileNext(std::nullopt);
        button(c.browse)->click();
        EXPECT_EQ(ui.lastOpenFile.initialFolder, c.initialFolder) << c.browse;
    }
}

TEST_F(PagesTest, PreviewPicturesIgnoreFilesTheyCannotLoad) {
    // The picture is larger than 28 in both directions, so cutting to 28 by 28 shows in its size.
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString good = QDir(source.path()).filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(red.save(good));
    const QString broken = makeFile(source.path(), QStringLiteral("broken.gif"), "not a picture");
    auto* preview = control<QLabel>("ImageLogoPreview");

    project.settings.customized_logo = true;
    project.settings.logo_image = local(good);
    fillWithSourceFolder();
    // The cache key identifies the contents of a pixmap. An unchanged key therefore means that the
    // preview was left alone, where comparing sizes would miss another picture of the same size.
    const qint64 shown = preview->pixmap().cacheKey();
    // The logo is cut to 28 by 28 as the reader cuts it.
    EXPECT_EQ(preview->pixmap().size(), QSize(28, 28));
    // One file exists but holds no picture, the other does not exist; both must leave the last
    // good picture in place.
    for (const QString& path : {broken, QDir(source.path()).filePath(QStringLiteral("gone.png"))}) {
        project.settings.logo_image = local(path);
        pages.fillAll(project);
        EXPECT_EQ(preview->pixmap().cacheKey(), shown) << path.toStdString();
    }
}

// ------------------------------------------------------------ enabling

TEST_F(PagesTest, SwitchesEnableTheirGroupsWithTheirCaptions) {
    fillWithSourceFolder();
    const struct {
        const char* page;
        const char* switchName;
        std::vector<const char*> group;
        std::vector<QString> captions;
    } cases[] = {
        {editor::page_key::kIcon, "ChkCustomizeEBookIcon", {"EditEbkIcon", "BtnBrowseEbkIcon"}, {}},
        {editor::page_key::kSplash,
         "ChkEnableSplash",
         {"EditSplashImage", "EditSplashDelayTime", "UpDownSplashDelayTime",
          "ChkCloseSplashByMouse", "ChkCloseSplashByKey", "BtnSplashImage"},
         {QStringLiteral("延迟时间")}},
        {editor::page_key::kLogo,
         "ChkEnableLogo",
         {"EditLogoImage", "EditLogoURL", "EditLogoTooltip", "BtnBrowseLogoImage"},
         {QStringLiteral("图像文件:"), QStringLiteral("网址"), QStringLiteral("工具提示")}},
    };
    for (const auto& c : cases) {
        // The page is kept so that the labels are looked for on it alone, since another page may
        // use the same caption.
        editor::SettingsPage& page = show(c.page);
        // The switches start off in a new project, so the first click turns each on and the second
        // turns it off again.
        for (const bool on : {true, false}) {
            button(c.switchName)->click();
            ASSERT_EQ(button(c.switchName)->isChecked(), on);
            for (const char* name : c.group)
                EXPECT_EQ(control<QWidget>(name)->isEnabled(), on) << name;
            for (QLabel* label : page.findChildren<QLabel*>()) {
                // Captions are recognised by their text, so one that is reworded on its page has
                // to be reworded in the table above to stay checked.
                if (std::find(c.captions.begin(), c.captions.end(), label->text()) ==
                    c.captions.end())
                    continue;
                EXPECT_EQ(label->isEnabled(), on) << label->text().toStdString();
            }
        }
    }
}

// No button is clicked here: the groups must follow the values that the fill puts in, and the logo
// group shows that a switch left off keeps its fields disabled.
TEST_F(PagesTest, FillEnablesTheGroupsItChecks) {
    project.settings.customize_ebook_icon = true;
    project.settings.show_splash = true;
    project.settings.customized_logo = false;
    pages.fillAll(project);
    EXPECT_TRUE(edit("EditEbkIcon")->isEnabled());
    EXPECT_TRUE(edit("EditSplashDelayTime")->isEnabled());
    EXPECT_FALSE(edit("EditLogoURL")->isEnabled());
}

TEST_F(PagesTest, AboutPageEnablesOneDialogsFieldsAtATime) {
    project.settings.about_dialog_content_file = "/book/about.htm";
    project.settings.about_dialog_cx = "640";
    project.settings.about_dialog_cy = "480";
    const std::vector<const char*> systemGroup = {"EditDefaultAboutDlgBackgroundImage",
                                                  "BtnBrowseDefaultAboutDialogBackgroundImage"};
    const std::vector<const char*> customGroup = {
        "EditAboutDlgContentFile", "BtnBrowseAboutContentFile", "EditAboutPreviewDlgWidth",
        "EditAboutPreviewDlgHeight"};
    // Checks both groups at once, because exactly one of them may be enabled at any time.
    const auto expectSystem = [&](bool system) {
        for (const char* name : systemGroup)
            EXPECT_EQ(control<QWidget>(name)->isEnabled(), system) << name;
        for (const char* name : customGroup)
            EXPECT_EQ(control<QWidget>(name)->isEnabled(), !system) << name;
    };
    // The order matters: the loop ends with the custom dialog chosen, so the click after it is a
    // real change to the system one.
    for (const bool sys : {true, false}) {
        project.settings.about_dialog_sys = sys;
        pages.fillAll(project);
        expectSystem(sys);
    }
    button("RadioAboutSystemGenerated")->click();
    expectSystem(true);
    // Disabled fields keep their values and are stored.
    pages.storeAll(project);
    EXPECT_TRUE(project.settings.about_dialog_sys);
    EXPECT_EQ(project.settings.about_dialog_content_file, "/book/about.htm");
    EXPECT_EQ(project.settings.about_dialog_cx, "640");
    button("RadioAboutUserCustomized")->click();
    expectSystem(false);
}

// ------------------------------------------------------------ splash delay

TEST_F(PagesTest, SplashDelayFillsClampedAndStoresAsTyped) {
    // A text that is not a number, an empty one included, is shown as 2. A number above the range
    // is cut to 10000, and one within it stays as it is.
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {{"", "2"}, {"soon", "2"}, {"20000", "10000"}, {"4", "4"}};
    for (const auto& c : cases) {
        project.settings.delay_time = c.stored;
        pages.fillAll(project);
        EXPECT_EQ(text("EditSplashDelayTime"), QString::fromLatin1(c.shown)) << c.stored;
    }
    // The correction belongs to the fill alone. What is typed afterwards is stored as it stands,
    // even when it is empty, not a number or above the range.
    for (const char* typed : {"12abc", "", "99999"}) {
        edit("EditSplashDelayTime")->setText(QString::fromLatin1(typed));
        pages.storeAll(project);
        EXPECT_EQ(project.settings.delay_time, typed);
    }
}

TEST_F(PagesTest, SplashUpDownStepsWithinItsRange) {
    // The field has to be enabled, or it would not react to the keys.
    project.settings.show_splash = true;
    project.settings.delay_time = "10000";
    pages.fillAll(project);
    QLineEdit* delay = edit("EditSplashDelayTime");
    // The delay already stands at its upper limit, so the step up must leave it there.
    QTest::keyClick(delay, Qt::Key_Up);
    EXPECT_EQ(delay->text(), QStringLiteral("10000"));
    delay->setText(QStringLiteral("7"));
    QTest::keyClick(delay, Qt::Key_Down);
    EXPECT_EQ(delay->text(), QStringLiteral("6"));
}

// ------------------------------------------------------------ window size and style

TEST_F(PagesTest, WindowPageRefreshFollowsSizeStyleAndIcons) {
    auto& preview = *control<TFormWindowPreview>("TFormWindowPreview");
    constexpr std::uint8_t all =
        project::kBorderIconClose | project::kBorderIconMinimize | project::kBorderIconMaximize;
    // The cases build on one another, since the clicks of each act on the state left by the one
    // before. Full screen from the second case is why the size fields stay disabled in the third.
    // In the fifth, the close box is cleared: minimize is still checked, yet its box is disabled
    // and the preview shows no icon at all. Reordering the cases changes what they expect.
    const struct {
        std::vector<const char*> clicks;
        bool sizeFields;
        bool closeBox;
        bool minMaxBoxes;
        bool captionBar;
        std::uint8_t icons;
    } cases[] = {
        {{"RadioWindowCustomize", "RadioBSSizeable"}, true, true, true, true, all},
        {{"RadioWindowFullScreen", "RadioBSNone"}, false, false, false, false, 0},
        {{"RadioBSThin"}, false, true, true, true, all},
        {{"ChkBIMax"},
         false,
         true,
         true,
         true,
         project::kBorderIconClose | project::kBorderIconMinimize},
        {{"ChkBIClose"}, false, true, false, true, 0},
        {{"ChkBIClose", "RadioBSToolWindow"}, false, false, false, true, project::kBorderIconClose},
        {{"RadioBSSizeableToolWindow", "RadioWindowMaximize"},
         false,
         false,
         false,
         true,
         project::kBorderIconClose},
    };
    // The first case relies on this start: all three icons are checked and the style is already
    // sizeable.
    project.settings.border_icon = all;
    project.settings.border_style = project::BorderStyle::Sizeable;
    pages.fillAll(project);
    show(editor::page_key::kWindowSizeStyle);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        for (const char* name : c.clicks) button(name)->click();
        EXPECT_EQ(edit("EditWindowCX")->isEnabled(), c.sizeFields) << i;
        EXPECT_EQ(edit("EditWindowCY")->isEnabled(), c.sizeFields) << i;
        EXPECT_EQ(button("ChkBIClose")->isEnabled(), c.closeBox) << i;
        EXPECT_EQ(button("ChkBIMin")->isEnabled(), c.minMaxBoxes) << i;
        EXPECT_EQ(button("ChkBIMax")->isEnabled(), c.minMaxBoxes) << i;
        EXPECT_EQ(preview.hasCaptionBar(), c.captionBar) << i;
        // The icons in the preview are those that take effect, not simply the checked boxes: the
        // tool window styles leave just the close icon.
        EXPECT_EQ(preview.borderIcons(), c.icons) << i;
    }
}

TEST_F(PagesTest, BorderIconsAreStoredFromTheBoxesEvenWhenDisabled) {
    project.settings.border_style = project::BorderStyle::None;
    project.settings.border_icon = project::kBorderIconClose | project::kBorderIconMinimize;
    pages.fillAll(project);
    EXPECT_FALSE(button("ChkBIClose")->isEnabled());
    EXPECT_TRUE(button("ChkBIClose")->isChecked());
    // The preview shows no icons for a window without a border, although the close box is still
    // checked.
    EXPECT_EQ(control<TFormWindowPreview>("TFormWindowPreview")->borderIcons(), 0);
    // Cleared so that the stored value must come from the boxes; otherwise the old one would pass
    // as the result.
    project.settings.border_icon = 0;
    pages.storeAll(project);
    EXPECT_EQ(project.settings.border_icon,
              project::kBorderIconClose | project::kBorderIconMinimize);
}

TEST_F(PagesTest, SizeAndPositionFieldsKeepTheirTextWhenDisabled) {
    project.settings.window_size = project::WindowSize::Customize;
    project.settings.window_size_cx = "640";
    project.settings.window_pos = project::WindowPos::Customize;
    project.settings.window_pos_left = "12";
    pages.fillAll(project);
    EXPECT_TRUE(edit("EditWindowCX")->isEnabled());
    EXPECT_TRUE(edit("EditWindowLeft")->isEnabled());
    // Both choices move away from the custom ones, which disables the fields but leaves their
    // texts in place.
    button("RadioWindowFullScreen")->click();
    button("RadioWindowPosCenter")->click();
    EXPECT_FALSE(edit("EditWindowCX")->isEnabled());
    EXPECT_FALSE(edit("EditWindowLeft")->isEnabled());
    EXPECT_FALSE(edit("EditWindowTop")->isEnabled());
    pages.storeAll(project);
    EXPECT_EQ(project.settings.window_size, project::WindowSize::Fullscreen);
    // The unused width is still stored, so an author who returns to a custom size finds it again.
    EXPECT_EQ(project.settings.window_size_cx, "640");
    EXPECT_EQ(project.settings.window_pos, project::WindowPos::ScreenCenter);
    EXPECT_EQ(project.settings.window_pos_left, "12");
}

TEST_F(PagesTest, WindowPreviewRefusesToClose) {
    auto* preview = control<TFormWindowPreview>("TFormWindowPreview");
    show(editor::page_key::kWindowSizeStyle);
    // The window has to be shown, because a widget inside a hidden window never counts as visible
    // and the last check would fail.
    window.show();
    // close() returns false when the widget refuses the close event.
    EXPECT_FALSE(preview->close());
    EXPECT_TRUE(preview->isVisible());
}

// ------------------------------------------------------------ bars

TEST_F(PagesTest, BarsAndToolbarButtonsFillAndStore) {
    // The first fill checks all four boxes, so the second has to uncheck them; a fill that could
    // only turn bars on would be caught.
    project.settings.ebook_bars =
        project::kBarMenu | project::kBarTool | project::kBarSearch | project::kBarStatus;
    pages.fillAll(project);
    project.settings.ebook_bars = 0;
    project.settings.toolbar_button_options[project::kButtonBookmarks] = project::kButtonHidden;
    project.settings.toolbar_button_options[project::kButtonExit] = project::kButtonEnabled;
    // 7 is none of the three choices a list offers, so the list must show no selection and not
    // settle on one of them.
    project.settings.toolbar_button_options[project::kButtonPrint] = 7;
    pages.fillAll(project);
    for (const char* box :
         {"ChkShowMainMenu", "ChkShowToolBar", "ChkShowSearchBar", "ChkShowStatusBar"})
        EXPECT_FALSE(button(box)->isChecked()) << box;
    EXPECT_EQ(control<QComboBox>("ComboTBC_Bookmarks")->currentText(), QStringLiteral("隐藏"));
    EXPECT_EQ(control<QComboBox>("ComboTBC_Exit")->currentText(), QStringLiteral("启用"));
    EXPECT_EQ(control<QComboBox>("ComboTBC_Print")->currentIndex(), -1);

    button("ChkShowToolBar")->click();
    control<QComboBox>("ComboTBC_Back")->setCurrentIndex(1);
    pages.storeAll(project);
    EXPECT_EQ(project.settings.ebook_bars, project::kBarTool);
    EXPECT_EQ(project.settings.toolbar_button_options[project::kButtonBack],
              project::kButtonDisabled);
    // A list without a selection must not replace the number in the project, so an unknown value
    // survives being opened and stored.
    EXPECT_EQ(project.settings.toolbar_button_options[project::kButtonPrint], 7);
}

// ------------------------------------------------------------ fonts

TEST_F(PagesTest, FontsPageOffersNothingItCannotDo) {
    for (const char* name : {"tvEmbededFonts", "BtnAddFont", "BtnDeleteFont"})
        EXPECT_FALSE(control<QWidget>(name)->isEnabled()) << name;
}

// ------------------------------------------------------------ keyboard

// Tab walks every page's controls in reading order, and
// every field has its caption as its accessible name.
TEST_F(PagesTest, TabFollowsTheVisualOrderOnEveryPage) {
    // The pages are walked in a shown window, because hidden controls take no focus and may not
    // have their final places yet.
    window.show();
    for (editor::SettingsPage* page : pages.pages()) {
        show(page->key());
        // Lets the pending layout work of the newly shown page finish before positions are
        // compared.
        QApplication::processEvents();
        editortest::expectTabFollowsLayout(*page, page->key());
        for (QLineEdit* field : page->findChildren<QLineEdit*>()) {
            // Line edits without an object name are passed over; the rule about accessible names
            // is for the fields the page names.
            if (field->objectName().isEmpty()) continue;
            EXPECT_FALSE(field->accessibleName().isEmpty())
                << page->key() << ": " << field->objectName().toStdString();
        }
    }
}

// ------------------------------------------------------------ undo

TEST_F(PagesTest, EveryKindOfControlIsOneStepThatUndoAndRedoReplay) {
    fillWithSourceFolder();
    // Filling sets many controls, and none of that may be offered to the author as something to
    // undo.
    ASSERT_EQ(host.steps.count(), 0) << "a fill records no step";
    const QString icon = makeFile(source.path(), QStringLiteral("book.ico"));
    // The cases run in order on the same pages, and each leaves its change in place. The splash
    // switch comes before the delay arrows because the delay field takes keys only while the
    // splash is on. Each change has to differ from the state it meets, or the assertion on the
    // draft stops the test.
    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"text", [&] { edit("EditProjectTitle")->setText(QStringLiteral("新标题")); }},
        {"memo", [&] { control<QPlainTextEdit>("MemoProjectComments")->setPlainText("x"); }},
        {"check box", [&] { button("ChkSelfExecutable")->click(); }},
        {"radio pair",
         [&] {
             // Clicks whichever of the two is not checked, so there is a change whatever the fill
             // chose.
             button(button("RadioCompressFast")->isChecked() ? "RadioCompressBetter"
                                                             : "RadioCompressFast")
                 ->click();
         }},
        {"radio group", [&] { button("RadioWindowFullScreen")->click(); }},
        {"border style", [&] { button("RadioBSSizeable")->click(); }},
        {"border icon", [&] { button("ChkBIClose")->click(); }},
        {"bit of a set", [&] { button("ChkShowStatusBar")->click(); }},
        {"toolbar button list", [&] { control<QComboBox>("ComboTBC_Exit")->setCurrentIndex(2); }},
        {"picture", [&] { edit("EditEbkIcon")->setText(icon); }},
        {"splash switch", [&] { button("ChkEnableSplash")->click(); }},
        {"splash delay arrows", [&] { QTest::keyClick(edit("EditSplashDelayTime"), Qt::Key_Up); }},
        {"about choice",
         [&] {
             button(button("RadioAboutUserCustomized")->isChecked() ? "RadioAboutSystemGenerated"
                                                                    : "RadioAboutUserCustomized")
                 ->click();
         }},
        {"start page", [&] { edit("EditEbkStartPage")->setText(icon); }},
        {"contents choice",
         [&] {
             // setChecked also works on a disabled button, where click() would do nothing, so this
             // case does not depend on the contents switch that follows.
             button(button("RadioCustomizeTOC")->isChecked() ? "RadioShowSourceDirectoryTree"
                                                             : "RadioCustomizeTOC")
                 ->setChecked(true);
         }},
        {"contents switch", [&] { button("ChkEnableTOC")->click(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with an empty stack, so that the count below is that of one change.
        host.steps.clear();
        // The draft gives the settings as the pages hold them at this moment, without storing them
        // in the project.
        const project::ProjectSettings before = pages.draft();
        c.change();
        const project::ProjectSettings after = pages.draft();
        // Without a difference, the comparisons after undo and redo would hold even if neither did
        // anything.
        ASSERT_NE(after, before);
        // Exactly one step is expected, even where a change carries other controls along with it,
        // such as the button a radio group unchecks.
        EXPECT_EQ(host.steps.count(), 1);
        host.steps.undo();
        EXPECT_EQ(pages.draft(), before);
        host.steps.redo();
        EXPECT_EQ(pages.draft(), after);
        EXPECT_EQ(host.steps.count(), 1) << "undo and redo record nothing";
    }
}

TEST_F(PagesTest, TypingInOneFieldIsOneStepUntilAnotherFieldIsTyped) {
    pages.fillAll(project);
    QLineEdit* title = edit("EditProjectTitle");
    QLineEdit* author = edit("EditProjectAuthor");
    QTest::keyClicks(title, "Book");
    EXPECT_EQ(host.steps.count(), 1);
    QTest::keyClicks(author, "Me");
    // The same field as at first, but typing in the author field came between, so this starts a
    // third step instead of extending the first.
    QTest::keyClicks(title, " two");
    EXPECT_EQ(host.steps.count(), 3);
    // The steps come off in reverse order: " two", then "Me", then "Book".
    host.steps.undo();
    EXPECT_EQ(title->text(), QStringLiteral("Book"));
    host.steps.undo();
    EXPECT_EQ(author->text(), QString());
    host.steps.undo();
    EXPECT_EQ(title->text(), QString());

    // Typing that ends where it began leaves no step.
    host.steps.clear();
    QTest::keyClicks(title, "x");
    QTest::keyClick(title, Qt::Key_Backspace);
    EXPECT_EQ(host.steps.count(), 0);
}

TEST_F(PagesTest, UndoSwitchesTheGroupsBackWithTheirSwitch) {
    pages.fillAll(project);
    button("ChkEnableSplash")->click();
    EXPECT_TRUE(edit("EditSplashImage")->isEnabled());
    // The fields must follow the switch when undo sets it, just as they do when the author clicks
    // it.
    host.steps.undo();
    EXPECT_FALSE(button("ChkEnableSplash")->isChecked());
    EXPECT_FALSE(edit("EditSplashImage")->isEnabled());
}

TEST_F(PagesTest, TheFirstEntryOfAnEmptyTableTurnsTheTableOnInTheSameStep) {
    // Everything that could show the author's own table is turned off: the contents, the choice of
    // a custom table, the toolbar button and the feature bit. The first entry has to turn on all
    // of them.
    project.settings.enable_toc = false;
    project.settings.show_ebk_source_tree = true;
    project.settings.toolbar_button_options[project::kButtonContents] = project::kButtonDisabled;
    project.settings.ebook_features = project::kFeatureBasic;
    pages.fillAll(project);
    const project::ProjectSettings before = pages.draft();
    auto* page = static_cast<editor::TocPage*>(pages.page(editor::page_key::kToc));
    // Called on the page directly, with no modifier key held, and with no entry yet in the table.
    page->insertSibling(Qt::NoModifier);

    // The entry and the settings that it turns on share one step, so a single undo takes back
    // both.
    EXPECT_EQ(host.steps.count(), 1);
    EXPECT_TRUE(button("ChkEnableTOC")->isChecked());
    EXPECT_TRUE(button("RadioCustomizeTOC")->isChecked());
    EXPECT_TRUE(button("chkShowTOCAtStartup")->isChecked());
    EXPECT_EQ(control<QComboBox>("ComboTBC_Contents")->currentIndex(), project::kButtonEnabled);
    EXPECT_TRUE(project::ShowsCustomTable(pages.draft()));
    // The features are checked apart from the draft, through the copy the pages keep.
    EXPECT_TRUE(pages.featuresCopy() & project::kFeatureToc);

    host.steps.undo();
    EXPECT_EQ(pages.draft(), before);
    EXPECT_EQ(pages.featuresCopy(), project::kFeatureBasic);
    // The entry itself has gone as well, not just the settings it had turned on.
    EXPECT_EQ(page->model().rowCount(), 0);

    // A second entry, or one into a table already shown, changes no setting.
    host.steps.redo();
    page->insertSibling(Qt::NoModifier);
    EXPECT_EQ(host.steps.count(), 2);
}

}  // namespace
