// The table-of-contents page driven through its actions, its link bar and
// its drop handlers, with a source folder on disk.

#include "toc/toc_page.h"
#include "base/page_keys.h"
#include "toc/generate_dialog.h"

#include "project_fixture.h"

#include "html/document.h"
#include "platform/qt/local_text.h"

#include <tinyxml2.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTreeView>
#include <QUndoStack>
#include <QUrl>

#include <filesystem>
#include <set>

namespace {

using editor::TocPage;

// Answers the page's questions from plain members. `folder` is read on each call, so a test can
// change or clear the source folder while the page lives.
class FakeHost final : public editor::PageHost {
public:
    platform::WindowHandle dialogOwner() const override { return nullptr; }
    std::string sourceFolder() const override { return folder; }
    std::string startPage() const override { return {}; }
    bool splashOnScreen() const override { return false; }
    QUndoStack& history() override { return steps; }

    QUndoStack steps;
    std::string folder;
};

// A: A1 (A1a), A2;  B;  C: C1
constexpr const char* kToc = R"(<toc>
  <page text="A" url="/a.htm"><page text="A1"><page text="A1a"/></page><page text="A2"/></page>
  <page text="B"/>
  <page text="C"><page text="C1"/></page>
</toc>)";
// The outline of kToc. Tests compare with it to show that an action was refused, or that undo or a
// counter-move brought the table back.
constexpr const char* kStart = "A</a.htm>[A1[A1a;];A2;];B;C[C1;];";

// Holds one page with its host, the loaded project, a spy that counts edits and a model tester.
// The page needs the host, and the spy and the tester need the page, so the order of these members
// must stay as it is.
class TocPageTest : public ProjectFixture {
protected:
    TocPageTest() {
        // The source folder is set and has a file in it before the first fill, so the page finds
        // an existing folder when it is filled.
        host.folder = path("book");
        write("book/index.htm", "<html><title>Welcome</title></html>");
        fill(kToc);
    }

    // Fills the page from a project holding `toc` and `config`.
    void fill(const std::string& toc, const std::string& config = "") {
        // The table goes through a real project file and its loader, so the tests cover the same
        // way in as opening a project does.
        project = projectFor(write("book.qbj", "<?xml version=\"1.0\"?><project><config>" + config +
                                                   "</config>" + toc + "</project>"));
        project->Load();
        page.fill(*project);
        // As when a project becomes current.
        host.steps.clear();
        // Filling is not an edit of the user's. Clearing the spy here lets a test count from zero
        // after each fill.
        edited.clear();
    }

    // The page's XML after a store.
    std::string stored() {
        page.store(*project);
        // The second argument asks for compact output, without line breaks or indentation, so the
        // result can be compared with a string built by hand.
        tinyxml2::XMLPrinter printer(nullptr, true);
        project->FindTocElement()->Accept(&printer);
        // The characters belong to the printer, which ends with this function; the std::string
        // that is returned copies them first.
        return printer.CStr();
    }

    QModelIndex at(std::initializer_list<int> rows) const {
        QModelIndex index;
        for (int row : rows) index = page.model().index(row, 0, index);
        return index;
    }
    // Makes the pages at `paths` the selection, the first one the focused page.
    void select(std::initializer_list<std::initializer_list<int>> paths) {
        // Works on the view's selection model, as clicks in the tree do, so the page's own
        // reactions to a selection run too. At least one path must be given, as the first is used
        // without a check.
        QItemSelectionModel* selection = tree()->selectionModel();
        selection->clearSelection();
        bool first = true;
        for (auto rows : paths) {
            selection->setCurrentIndex(
                at(rows), first ? QItemSelectionModel::Select : QItemSelectionModel::NoUpdate);
            selection->select(at(rows), QItemSelectionModel::Select);
            first = false;
        }
        // The loop leaves the last path as the current index. This puts the first one back as the
        // focused page, and NoUpdate keeps the selection as it was built.
        selection->setCurrentIndex(at(*paths.begin()), QItemSelectionModel::NoUpdate);
    }
    void trigger(const char* action) { this->action(action)->trigger(); }
    QAction* action(const char* name) const {
        // A name that is not found is reported here by name, as most callers use the action at
        // once.
        auto* found = page.findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QTreeView* tree() const { return page.findChild<QTreeView*>(QStringLiteral("ContentTree")); }
    std::string outline() const { return describeToc(page.model().tree().root()); }

    FakeHost host;
    TocPage page{editor::page_key::kToc, QStringLiteral("内容目录"), host};
    std::unique_ptr<project::TProject> project;
    // Counts the page's edited signal, with which the tests tell a change from an action that did
    // nothing.
    QSignalSpy edited{&page, &TocPage::edited};
    // Every edit of the page keeps the model's contract.
    QAbstractItemModelTester tester{tree()->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(TocPageTest, FillThenStoreGivesBackTheTable) {
    // Three levels, several pages on each, empty links and other element names.
    std::string toc = "<toc>";
    // The expected text is built alongside the input and differs from it by design: item and entry
    // come back as page, loose text is dropped, and an empty url attribute is left out.
    std::string expected = "<toc>";
    for (int a = 0; a < 4; ++a) {
        const std::string n = std::to_string(a);
        toc += "<item text=\"" + n + "\" url=\"/" + n + ".htm\">";
        expected += "<page text=\"" + n + "\" url=\"/" + n + ".htm\">";
        for (int b = 0; b < 3; ++b) {
            const std::string m = n + "." + std::to_string(b);
            // For a = 0 and b = 0 this is an entry "0.0" that holds the page "0.0.x" with an empty
            // link and some loose text. It must come back as a page "0.0" with one subpage,
            // neither with a url.
            toc += "<entry text=\"" + m + "\"><page text=\"" + m + ".x\" url=\"\"/>text</entry>";
            expected += "<page text=\"" + m + "\"><page text=\"" + m + ".x\"/></page>";
        }
        toc += "</item>";
        expected += "</page>";
    }
    // A page without any attributes comes back with an empty text attribute: the caption is
    // written even when empty, while an empty link is not.
    toc += "<page/></toc>";
    expected += "<page text=\"\"/></toc>";
    fill(toc);
    EXPECT_EQ(stored(), expected);

    fill("<toc/>");
    EXPECT_EQ(stored(), "<toc/>");
}

TEST_F(TocPageTest, OptionsFollowTheProjectAndEnableTogether) {
    auto* enable = page.findChild<QCheckBox*>(QStringLiteral("ChkEnableTOC"));
    auto* sourceTree =
        page.findChild<QRadioButton*>(QStringLiteral("RadioShowSourceDirectoryTree"));
    auto* custom = page.findChild<QRadioButton*>(QStringLiteral("RadioCustomizeTOC"));
    auto* atStartup = page.findChild<QCheckBox*>(QStringLiteral("chkShowTOCAtStartup"));

    fill(kToc,
         "<enable_toc show_at_startup=\"yes\">yes</enable_toc>"
         "<show_ebk_source_tree>no</show_ebk_source_tree>");
    EXPECT_TRUE(enable->isChecked());
    EXPECT_TRUE(custom->isChecked());
    EXPECT_TRUE(atStartup->isChecked());
    EXPECT_TRUE(sourceTree->isEnabled());

    // One click switches the contents off and disables the three options that depend on it. That
    // counts as one edit, not as one for each option.
    enable->click();
    EXPECT_FALSE(sourceTree->isEnabled());
    EXPECT_FALSE(custom->isEnabled());
    EXPECT_FALSE(atStartup->isEnabled());
    EXPECT_EQ(edited.count(), 1);
    // A disabled radio button can still be checked from code, and it unchecks its neighbour as
    // usual. The store below must write the options as they stand, even while they are disabled.
    sourceTree->setChecked(true);
    page.store(*project);
    EXPECT_FALSE(project->settings.enable_toc);
    EXPECT_TRUE(project->settings.show_ebk_source_tree);
    EXPECT_TRUE(project->settings.show_at_startup);

    fill(kToc, "<enable_toc>no</enable_toc><show_ebk_source_tree>yes</show_ebk_source_tree>");
    EXPECT_TRUE(sourceTree->isChecked());
    // Filling from a project with the contents off has to disable the options as well, without any
    // click on the box.
    EXPECT_FALSE(atStartup->isEnabled());
}

TEST_F(TocPageTest, InsertedPagesGoWhereTheSelectionSays) {
    struct Case {
        const char* name;
        std::initializer_list<int> selected;  // empty: nothing selected
        const char* action;
        Qt::KeyboardModifiers modifiers;
        // The "#" marks where the new page is expected; its caption is put in later, because that
        // is local text and not a plain literal. An outline must contain the mark, as the
        // replacement has no check for a missing one.
        const char* outline;
    };
    const std::string n = platform::toLocalText(QStringLiteral("新建页"));
    const Case cases[] = {
        {"sibling, nothing selected",
         {},
         "TOCInsertSibling",
         Qt::NoModifier,
         "A</a.htm>[A1[A1a;];A2;];B;C[C1;];#;"},
        {"sibling after a middle page",
         {0, 0},
         "TOCInsertSibling",
         Qt::NoModifier,
         "A</a.htm>[A1[A1a;];#;A2;];B;C[C1;];"},
        {"sibling after the last page",
         {0, 1},
         "TOCInsertSibling",
         Qt::NoModifier,
         "A</a.htm>[A1[A1a;];A2;#;];B;C[C1;];"},
        {"sibling with Shift",
         {0},
         "TOCInsertSibling",
         Qt::ShiftModifier,
         "A</a.htm>[A1[A1a;];A2;#;];B;C[C1;];"},
        {"child", {1}, "TOCInsertChild", Qt::NoModifier, "A</a.htm>[A1[A1a;];A2;];B[#;];C[C1;];"},
        {"child, nothing selected",
         {},
         "TOCInsertChild",
         Qt::NoModifier,
         "A</a.htm>[A1[A1a;];A2;];B;C[C1;];#;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill(kToc);
        // The helper cannot take an empty path list, and after a fill no page is selected anyway,
        // which is what the cases without a selection need.
        if (c.selected.size() > 0) select({c.selected});
        // Triggering an action carries no modifier keys, so the case with Shift calls the handler
        // directly. With Shift on A the new page becomes the last subpage of A and not its next
        // sibling.
        if (c.modifiers == Qt::NoModifier)
            trigger(c.action);
        else
            page.insertSibling(c.modifiers);
        std::string expected = c.outline;
        expected.replace(expected.find('#'), 1, n);
        EXPECT_EQ(outline(), expected);
        EXPECT_EQ(edited.count(), 1);
    }
}

TEST_F(TocPageTest, MovesKeepThePageOnItsLevel) {
    // A1 is the first of two subpages, so it can go down but not up. The commands look at the
    // page's own level and not at the whole table.
    select({{0, 0}});
    EXPECT_FALSE(action("TOCMoveUp")->isEnabled());
    EXPECT_FALSE(action("TOCMoveTop")->isEnabled());
    EXPECT_TRUE(action("TOCMoveDown")->isEnabled());
    EXPECT_TRUE(action("TOCMoveBottom")->isEnabled());

    // The selection goes along with A1, which is now the last on its level. So the two downward
    // commands must be disabled without a new selection being made.
    trigger("TOCMoveDown");
    EXPECT_EQ(outline(), "A</a.htm>[A2;A1[A1a;];];B;C[C1;];");
    EXPECT_FALSE(action("TOCMoveDown")->isEnabled());
    EXPECT_FALSE(action("TOCMoveBottom")->isEnabled());
    // Triggered while disabled (a stale key press), nothing moves.
    trigger("TOCMoveDown");
    trigger("TOCMoveBottom");
    EXPECT_EQ(outline(), "A</a.htm>[A2;A1[A1a;];];B;C[C1;];");
    trigger("TOCMoveTop");
    EXPECT_EQ(outline(), kStart);

    select({{2}});
    trigger("TOCMoveTop");
    EXPECT_EQ(outline(), "C[C1;];A</a.htm>[A1[A1a;];A2;];B;");
    // From C, A, B this gives A, B, C, and the step up that follows gives A, C, B.
    trigger("TOCMoveBottom");
    trigger("TOCMoveUp");
    EXPECT_EQ(outline(), "A</a.htm>[A1[A1a;];A2;];C[C1;];B;");
    // The five are one down, two to the top, one to the bottom and one up. The two commands
    // triggered while disabled must not be counted.
    EXPECT_EQ(edited.count(), 5);
}

TEST_F(TocPageTest, IndentAndOutdentChangeTheLevelOnPurpose) {
    select({{1}});
    EXPECT_FALSE(action("TOCOutdent")->isEnabled());
    // Indenting makes a page the last subpage of the sibling before it. B goes below A, and at the
    // next indent below A2, where it has no sibling in front and the command is disabled.
    trigger("TOCIndent");
    EXPECT_EQ(outline(), "A</a.htm>[A1[A1a;];A2;B;];C[C1;];");
    trigger("TOCIndent");
    EXPECT_EQ(outline(), "A</a.htm>[A1[A1a;];A2[B;];];C[C1;];");
    EXPECT_FALSE(action("TOCIndent")->isEnabled());
    // Outdenting puts a page right after its old parent, so two of them undo the two indents: B
    // comes out behind A2 and then behind A.
    trigger("TOCOutdent");
    trigger("TOCOutdent");
    EXPECT_EQ(outline(), kStart);
    // The selection has followed B through all four moves.
    EXPECT_EQ(page.selectedPage(), at({1}));
}

TEST_F(TocPageTest, ADisabledCommandSaysWhyInItsTooltip) {
    struct Case {
        const char* name;
        // The first path is the focused page. In {{1}, {0}} that is B, yet the block starts at A,
        // so moving up must be refused for the block although B alone could move.
        std::initializer_list<std::initializer_list<int>> selected;  // empty: nothing selected
        const char* action;
        const char* whyNot;  // nullptr: enabled
    };
    const char* const noPage = "没有选定页。";
    const char* const atTop = "选定页已经在最上面。";
    const char* const atBottom = "选定页已经在最下面。";
    const Case cases[] = {
        {"nothing selected", {}, "TOCRename", noPage},
        {"nothing selected", {}, "TOCDelete", noPage},
        {"nothing selected", {}, "TOCMoveUp", noPage},
        {"nothing selected", {}, "TOCOutdent", noPage},
        {"nothing selected", {}, "TOCReplaceFromFile", noPage},
        {"nothing selected", {}, "TOCInsertSibling", nullptr},
        {"nothing selected", {}, "TOCInsertChild", nullptr},
        {"nothing selected", {}, "TOCSortByLink", nullptr},
        {"nothing selected", {}, "TOCFromFolder", nullptr},
        {"nothing selected", {}, "TOCAddFiles", "没有在 eBook 源文件中选定文件。"},
        {"nothing selected", {}, "TOCAddFolder", "没有在 eBook 源文件中选定文件夹。"},
        {"a first child", {{0, 0}}, "TOCMoveUp", atTop},
        {"a first child", {{0, 0}}, "TOCMoveTop", atTop},
        {"a first child", {{0, 0}}, "TOCMoveDown", nullptr},
        {"a first child", {{0, 0}}, "TOCIndent", "选定页前面没有同级页。"},
        {"a first child", {{0, 0}}, "TOCOutdent", nullptr},
        {"a first child", {{0, 0}}, "TOCRename", nullptr},
        {"a first child", {{0, 0}}, "TOCSortByCaption", "选定页的子页少于两个。"},
        {"the last top page", {{2}}, "TOCMoveDown", atBottom},
        {"the last top page", {{2}}, "TOCMoveBottom", atBottom},
        {"the last top page", {{2}}, "TOCOutdent", "选定页已经在最高一级。"},
        {"the last top page", {{2}}, "TOCIndent", nullptr},
        {"the last top page", {{2}}, "TOCDelete", nullptr},
        {"a block at the top", {{1}, {0}}, "TOCMoveUp", atTop},
        {"a block at the top", {{1}, {0}}, "TOCMoveDown", nullptr},
        {"a page with children", {{0}}, "TOCSortByLink", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.action);
        // clear() also drops the current index, which clearSelection() would keep. Without it the
        // cases with nothing selected could still have the focused page of the case before.
        tree()->selectionModel()->clear();
        if (c.selected.size() > 0) select(c.selected);
        QAction* command = action(c.action);
        EXPECT_EQ(command->isEnabled(), c.whyNot == nullptr);
        if (c.whyNot)
            EXPECT_EQ(command->toolTip(),
                      command->iconText() + u'\n' + QString::fromUtf8(c.whyNot));
        else  // what the command does, not a reason left from before
            EXPECT_FALSE(command->toolTip().contains(u'\n')) << command->toolTip().toStdString();
    }
    select({{0}});
    select({{0, 0}});
    // The loop builds its expected text from the action's own caption. Writing one tooltip out in
    // full checks that caption too.
    EXPECT_EQ(action("TOCMoveUp")->toolTip(), QStringLiteral("上移\n选定页已经在最上面。"));

    // The link field and the contents options are controls that say why too.
    auto* linkBar = page.findChild<QLineEdit*>(QStringLiteral("dxEditTOCURL"));
    // A page is still selected from the lines above, so the link can be edited; clearing the
    // selection takes that away and gives the field a reason of its own.
    EXPECT_TRUE(linkBar->isEnabled());
    tree()->selectionModel()->clear();
    EXPECT_FALSE(linkBar->isEnabled());
    EXPECT_EQ(linkBar->toolTip(), QStringLiteral("页链接\n没有选定页。"));
    page.findChild<QCheckBox*>(QStringLiteral("ChkEnableTOC"))->setChecked(false);
    auto* sourceTree =
        page.findChild<QRadioButton*>(QStringLiteral("RadioShowSourceDirectoryTree"));
    EXPECT_FALSE(sourceTree->isEnabled());
    EXPECT_EQ(sourceTree->toolTip(),
              QStringLiteral("显示 eBook 源文件夹\n目录索引已关闭：请勾选“允许内容索引”。"));

    // An empty table without a source folder.
    host.folder.clear();
    // Filled again after the folder is taken away, so that the commands are judged against a host
    // without a source folder.
    fill("<toc/>");
    EXPECT_EQ(action("TOCExpandAll")->toolTip(), QStringLiteral("展开全部\n目录是空的。"));
    EXPECT_EQ(action("TOCSortByCaption")->toolTip(),
              QStringLiteral("按标题排序\n顶层的页少于两个。"));
    EXPECT_EQ(action("TOCFromHeadings")->toolTip(),
              QStringLiteral("从标题生成\neBook 源文件夹不存在：请在“文件”页选择。"));

    // A file picked in the source view enables adding it.
    host.folder = path("book");
    // The page has to be filled again to take up the folder that is back.
    fill(kToc);
    auto* source = page.findChild<QTreeView*>(QStringLiteral("ShellTreeTOCFiles"));
    auto* files = qobject_cast<QFileSystemModel*>(source->model());
    // Selecting in the source view alone must update the commands. index.htm is a file, so only
    // adding files is enabled, not adding a folder.
    source->selectionModel()->select(files->index(QString::fromStdString(path("book/index.htm"))),
                                     QItemSelectionModel::Select);
    EXPECT_TRUE(action("TOCAddFiles")->isEnabled());
    EXPECT_FALSE(action("TOCAddFolder")->isEnabled());
}

TEST_F(TocPageTest, DeleteAsksOnlyForSeveralAndTakesABranchOnce) {
    select({{1}});
    trigger("TOCDelete");
    EXPECT_EQ(outline(), "A</a.htm>[A1[A1a;];A2;];C[C1;];");
    EXPECT_TRUE(ui.messages().empty());

    // A1a lies inside A, so it goes with A and must not be removed a second time. C1 goes as well,
    // which leaves C alone. B is already gone, so C is at row 1 here.
    select({{0}, {0, 0, 0}, {1, 0}});
    // The answer must be queued beforehand, because the question is asked and answered inside the
    // trigger.
    ui.answerNext(platform::MessageAnswer::Cancel);
    trigger("TOCDelete");
    EXPECT_EQ(outline(), "A</a.htm>[A1[A1a;];A2;];C[C1;];");
    ui.answerNext(platform::MessageAnswer::Ok);
    trigger("TOCDelete");
    EXPECT_EQ(outline(), "C;");
    const auto questions = ui.calls(platform::RecordedUiCall::Kind::Message);
    // Stops the test when a question is missing, since the second one is read below. The single
    // page deleted first must not have asked.
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[1].text, platform::toLocalText(QStringLiteral("你真的想删除所有项目吗？")));
    EXPECT_EQ(questions[1].caption, platform::toLocalText(QStringLiteral("删除确认")));
    EXPECT_EQ(questions[1].buttons, platform::MessageButtons::OkCancel);
    // The single page and the confirmed block; the cancelled one changes nothing and is no edit.
    EXPECT_EQ(edited.count(), 2);

    tree()->selectionModel()->clearSelection();
    trigger("TOCDelete");
    EXPECT_EQ(outline(), "C;");
    EXPECT_EQ(edited.count(), 2);
}

TEST_F(TocPageTest, TheLinkBarShowsAndSetsTheSelectedPagesLink) {
    auto* linkBar = page.findChild<QLineEdit*>(QStringLiteral("dxEditTOCURL"));
    // With no page selected there is nothing to take the link, so the keys must not change the
    // table or count as an edit.
    QTest::keyClicks(linkBar, "/x.htm");
    EXPECT_EQ(outline(), kStart);
    EXPECT_EQ(edited.count(), 0);

    select({{0}});
    EXPECT_EQ(linkBar->text(), QStringLiteral("/a.htm"));
    // Showing the link of a newly selected page changes the field's text, and that must not be
    // mistaken for an edit by the user.
    EXPECT_EQ(edited.count(), 0);
    // Selects the old link, so that the typed one replaces it and is not added to its end.
    linkBar->selectAll();
    QTest::keyClicks(linkBar, "/b.htm");
    select({{1}});
    EXPECT_EQ(linkBar->text(), QString());
    // setText() sends textChanged but not textEdited, and B is still expected to take the link. So
    // text set from code counts like typing, as long as a page is selected.
    linkBar->setText(QStringLiteral("/c.htm"));
    EXPECT_EQ(outline(), "A</b.htm>[A1[A1a;];A2;];B</c.htm>;C[C1;];");
}

// Another project (a new one) has no selected page: the link bar is empty.
TEST_F(TocPageTest, TheLinkBarIsEmptyAfterAnotherProjectIsFilled) {
    auto* linkBar = page.findChild<QLineEdit*>(QStringLiteral("dxEditTOCURL"));
    select({{0}});
    // Makes sure that the field held something, so that finding it empty after the next fill means
    // something.
    ASSERT_EQ(linkBar->text(), QStringLiteral("/a.htm"));
    fill("");
    EXPECT_EQ(linkBar->text(), QString());
    EXPECT_EQ(outline(), "");
}

TEST_F(TocPageTest, ADraggedPageLandsBeforeItsTargetUnlessThatIsInsideIt) {
    struct Case {
        const char* name;
        std::initializer_list<int> dragged;
        // The dragged page takes the place in front of this one, on this one's level. B dropped on
        // A2 becomes a subpage of A between A1 and A2; A dropped on C lands between B and C.
        std::initializer_list<int> target;  // empty: empty space
        const char* outline;
    };
    const Case cases[] = {
        {"onto another level", {1}, {0, 1}, "A</a.htm>[A1[A1a;];B;A2;];C[C1;];"},
        {"onto a later sibling", {0}, {2}, "B;A</a.htm>[A1[A1a;];A2;];C[C1;];"},
        {"onto itself", {1}, {1}, kStart},
        {"onto empty space", {1}, {}, kStart},
        {"onto its own subpage", {0}, {0, 0, 0}, kStart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill(kToc);
        page.dropPages({at(c.dragged)}, at(c.target));
        EXPECT_EQ(outline(), c.outline);
        // A drop that changes nothing is no step.
        EXPECT_EQ(edited.count(), std::string(c.outline) == kStart ? 0 : 1);
    }
}

TEST_F(TocPageTest, DroppedFilesBecomePagesWithLowerCaseLinks) {
    const std::string index = write("book/Sub/Index.HTM", "<title>Contents</title>");
    const std::string picture = write("book/Sub/Plate.PNG", "png");
    // The last argument stands for Shift. Without it a file goes in behind the target as its
    // sibling, or at the end of the table when there is no target.
    page.dropPath(index, at({1}), false);
    page.dropPath(picture, {}, false);
    // The first file takes its caption from its title. The picture has none and keeps its file
    // name in its own case, while both links are in lower case.
    EXPECT_EQ(
        outline(),
        "A</a.htm>[A1[A1a;];A2;];B;Contents</sub/index.htm>;C[C1;];Plate.PNG</sub/plate.png>;");

    // Shift: the target takes caption and link and keeps its subpages.
    page.dropPath(index, at({0}), true);
    // describeToc() shows what is below a node and not the node itself, so the caption of A is
    // checked separately.
    EXPECT_EQ(describeToc(page.model().node(at({0}))), "A1[A1a;];A2;");
    EXPECT_EQ(page.model().node(at({0})).caption, "Contents");
    // Shift replaces a page, and without a target there is none to replace. The table stays at
    // five top pages, and the three edits are the two insertions and the one replacement.
    page.dropPath(index, {}, true);
    EXPECT_EQ(page.model().rowCount(), 5);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(edited.count(), 3);
}

TEST_F(TocPageTest, AFileOutsideTheSourceFolderIsRefused) {
    page.dropPath(write("elsewhere.htm", "<title>Away</title>"), at({1}), false);
    page.dropPath("", at({1}), false);
    EXPECT_EQ(outline(), kStart);
    // One message in all: the drop of the file outside the folder causes it, and neither drop
    // changes the table.
    EXPECT_EQ(ui.messages(), std::vector<std::string>{platform::toLocalText(
                                 QStringLiteral("TOC 项目链接必须位于 eBook 源文件夹中!"))});
    EXPECT_EQ(edited.count(), 0);
}

TEST_F(TocPageTest, ADroppedFolderAddsItsFilesInTheirOwnCase) {
    write("book/Part/Index.HTM", "<title>Part</title>");
    // Names that begin with a dot are not left out: the file is expected in the table under its
    // name.
    write("book/Part/.notes", "hidden");
    write("book/Part/Deep/Page.html", "no title");
    // An empty subfolder must not become a page, and an empty folder dropped by itself must leave
    // the table as it was.
    std::filesystem::create_directories(path("book/Part/Empty"));
    std::filesystem::create_directories(path("book/Nothing"));

    page.dropPath(path("book/Nothing"), at({0, 0}), false);
    EXPECT_EQ(outline(), kStart);
    page.dropPath(path("book/Part"), at({0, 0}), false);
    // The folder was dropped on A1 but comes at the end of that level, behind A2, so its row is 2.
    // Single files go right behind their target instead.
    const project::TocNode& part = page.model().node(at({0, 2}));
    EXPECT_EQ(part.caption, "Part");
    EXPECT_EQ(part.url(), "");
    // The file system's order is kept, so compare as a set.
    std::multiset<std::string> entries;
    for (std::size_t i = 0; i < part.childCount(); ++i) {
        const project::TocNode& entry = part.child(i);
        // Caption, link and subpages in one string. A file's entry ends with a space as it has no
        // subpages, and "Deep" is followed by two because a folder has no link.
        entries.insert(entry.caption + " " + entry.url() + " " + describeToc(entry));
    }
    // The links keep the case of the files, unlike those of files dropped one by one. Page.html
    // has no title element, so its name is its caption.
    EXPECT_EQ(entries, (std::multiset<std::string>{"Part /Part/Index.HTM ", ".notes /Part/.notes ",
                                                   "Deep  Page.html</Part/Deep/Page.html>;"}));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(TocPageTest, AFolderOutsideTheSourceFolderAddsNoLinksAndSaysSoOnce) {
    write("away/one.htm", "");
    write("away/two.htm", "");
    page.dropPath(path("away"), {}, false);
    // The folder's own page is added at the end without subpages. Both files are refused, but the
    // message comes once for the whole drop.
    EXPECT_EQ(outline(), std::string(kStart) + "away;");
    EXPECT_EQ(ui.messages(), std::vector<std::string>{platform::toLocalText(
                                 QStringLiteral("TOC 项目必须位于 eBook 源文件夹中!"))});
}

TEST_F(TocPageTest, EveryEditHasItsKeys) {
    write("book/chapter.htm", "<title>Chapter</title>");
    page.rootSourceView(host.folder);
    page.show();
    // Keyboard focus and shortcuts need an active window, so the page is shown and activated
    // before any key is sent.
    QApplication::setActiveWindow(&page);
    QTreeView* table = tree();
    table->setFocus();
    select({{1}});
    const auto press = [&](QWidget* widget, int key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(widget, static_cast<Qt::Key>(key), modifiers);
    };

    press(table, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(outline(), "A</a.htm>[A1[A1a;];A2;B;];C[C1;];");
    // B moves up to between A1 and A2, and the next key takes it out behind A. Had it stayed last,
    // the outline after both keys would be the same, so that line checks the second key above all.
    press(table, Qt::Key_Up, Qt::ControlModifier);
    press(table, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(outline(), "A</a.htm>[A1[A1a;];A2;];B;C[C1;];");
    // The three keys make a round trip: B goes to the end, to the top, and then one down, back
    // between A and C.
    press(table, Qt::Key_End, Qt::ControlModifier);
    press(table, Qt::Key_Home, Qt::ControlModifier);
    press(table, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(outline(), "A</a.htm>[A1[A1a;];A2;];B;C[C1;];");

    press(table, Qt::Key_Insert, Qt::ControlModifier);
    const std::string n = platform::toLocalText(QStringLiteral("新建页"));
    EXPECT_EQ(outline(), "A</a.htm>[A1[A1a;];A2;];B[" + n + ";];C[C1;];");
    // A plain arrow key moves the current page and not the table. It goes from B to the new
    // subpage, which is then deleted. For this to give back the old table, B must have stayed
    // current and be expanded after the insertion.
    press(table, Qt::Key_Down, Qt::NoModifier);
    press(table, Qt::Key_Delete, Qt::NoModifier);
    EXPECT_EQ(outline(), kStart);

    // Renaming: nothing is deleted while the caption is being edited.
    select({{1}});
    press(table, Qt::Key_F2, Qt::NoModifier);
    // The caption editor is made by the view's delegate when renaming begins, so the only way to
    // it is through the focus.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    // The editor is used right below, so the test cannot go on without it.
    ASSERT_NE(editor, nullptr);
    trigger("TOCDelete");
    EXPECT_EQ(outline(), kStart);
    editor->setText(QStringLiteral("Bee"));
    press(editor, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::processEvents();  // the delegate commits the caption queued
    EXPECT_EQ(outline(), "A</a.htm>[A1[A1a;];A2;];Bee;C[C1;];");

    // From the source view: the selected files go after the selected page.
    auto* source = page.findChild<QTreeView*>(QStringLiteral("ShellTreeTOCFiles"));
    auto* files = qobject_cast<QFileSystemModel*>(source->model());
    source->setFocus();
    source->selectionModel()->select(files->index(QString::fromStdString(path("book/chapter.htm"))),
                                     QItemSelectionModel::Select);
    // The source view has the focus here, yet the files go in behind the page selected in the
    // table, and the first added page becomes the selected one.
    press(source, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(outline(), "A</a.htm>[A1[A1a;];A2;];Bee;Chapter</chapter.htm>;C[C1;];");
    EXPECT_EQ(page.selectedPage(), at({2}));
}

}  // namespace

namespace {

// The same page and project, for tests that look at the undo history: an action has to be one
// step, and undoing it must give the earlier table exactly.
class TocHistoryTest : public TocPageTest {
protected:
    void undoAll() {
        while (host.steps.canUndo()) host.steps.undo();
    }
};

TEST_F(TocHistoryTest, SelectedPagesMoveAsABlockInTheirOrder) {
    struct Case {
        const char* action;
        // Some cases name the pages out of order or on different levels. C and B selected in that
        // order still move up as B, C; with C and A2, each goes to the top of its own level.
        std::initializer_list<std::initializer_list<int>> selected;
        const char* outline;
    };
    const Case cases[] = {
        {"TOCMoveUp", {{2}, {1}}, "B;C[C1;];A</a.htm>[A1[A1a;];A2;];"},
        {"TOCMoveDown", {{0}, {1}}, "C[C1;];A</a.htm>[A1[A1a;];A2;];B;"},
        {"TOCMoveTop", {{2}, {0, 1}}, "C[C1;];A</a.htm>[A2;A1[A1a;];];B;"},
        {"TOCMoveBottom", {{0}, {1}}, "C[C1;];A</a.htm>[A1[A1a;];A2;];B;"},
        {"TOCIndent", {{1}, {2}}, "A</a.htm>[A1[A1a;];A2;B;C[C1;];];"},
        {"TOCOutdent", {{0, 0}, {0, 1}, {2, 0}}, "A</a.htm>;A1[A1a;];A2;B;C;C1;"},
        {"TOCDelete", {{0, 1}, {1}}, "A</a.htm>[A1[A1a;];];C[C1;];"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        fill(kToc);
        select(c.selected);
        // Only the deletion asks here, as it takes several pages. The answer is queued in advance
        // because the question comes up inside the trigger.
        ui.answerNext(platform::MessageAnswer::Ok);
        trigger(c.action);
        EXPECT_EQ(outline(), c.outline);
        // Pages from several levels are still one step, so a single undo must bring back all of
        // them.
        EXPECT_EQ(host.steps.count(), 1);
        host.steps.undo();
        EXPECT_EQ(outline(), kStart);
        host.steps.redo();
        EXPECT_EQ(outline(), c.outline);
    }
}

TEST_F(TocHistoryTest, ADragOf500PagesIsOneStep) {
    std::string toc = "<toc><page text=\"target\"/>";
    for (int i = 0; i < 600; ++i) toc += "<page text=\"" + std::to_string(i) + "\"/>";
    fill(toc + "</toc>");
    const std::string before = outline();
    QModelIndexList dragged;
    std::string expected;
    // Takes five rows and leaves one out: i = 4 gives row 5, i = 5 gives row 7, and the last, i =
    // 499, gives row 599. The gaps make sure the pages do not move as one unbroken range.
    for (int i = 0; i < 500; ++i) dragged.push_back(at({1 + i + i / 5}));  // 500 of the 600
    // The captions are collected before the drop, because plain indexes are not valid after it.
    // Inside this loop `page` is an index and hides the fixture's page; on the next line the name
    // means the page again.
    for (const QModelIndex& page : dragged) expected += page.data().toString().toStdString() + ";";
    page.dropPages(dragged, at({0}));
    EXPECT_EQ(host.steps.count(), 1);
    EXPECT_EQ(outline().substr(0, expected.size()), expected);
    // All 500 pages went in front of it, so the target has moved from row 0 to row 500.
    EXPECT_EQ(page.model().node(at({500})).caption, "target");
    host.steps.undo();
    EXPECT_EQ(outline(), before);
}

TEST_F(TocHistoryTest, ChildrenSortByNaturalFileOrderOrByCaption) {
    fill(R"(<toc><page text="root"><page text="b" url="/p10.htm"/><page text="c"/>
        <page text="A" url="/p2.htm"/><page text="d" url="/P1.htm"/></page></toc>)");
    // The children of the selected page are sorted, not the level it is on.
    select({{0}});
    trigger("TOCSortByLink");
    // Numbers in the links count as numbers and case is ignored, so P1 comes before p2 and p2
    // before p10. By plain characters p10 would come before p2. The page without a link goes last.
    EXPECT_EQ(outline(), "root[d</P1.htm>;A</p2.htm>;b</p10.htm>;c;];");
    trigger("TOCSortByCaption");
    EXPECT_EQ(outline(), "root[A</p2.htm>;b</p10.htm>;c;d</P1.htm>;];");
    EXPECT_EQ(host.steps.count(), 2);
    undoAll();
    EXPECT_EQ(outline(), "root[b</p10.htm>;c;A</p2.htm>;d</P1.htm>;];");
}

TEST_F(TocHistoryTest, AGeneratedTableIsOneStepUnderTheSelectedPage) {
    write("book/page10.htm", "<title>Ten — Site</title><h1>Ten</h1>");
    write("book/page2.htm", "<title>Two — Site</title><h1>Two</h1><h2 id=\"x\">Part</h2>");
    page.rootSourceView(host.folder);
    select({{1}});
    page.generate(TocPage::Generated::FromFolder, {});
    // The builder of `qbc toc --from-folder`: natural order, the site's name off.
    EXPECT_EQ(outline(),
              "A</a.htm>[A1[A1a;];A2;];B[Welcome</index.htm>;Two</page2.htm>;Ten</"
              "page10.htm>;];C[C1;];");
    EXPECT_EQ(host.steps.count(), 1);
    host.steps.undo();
    EXPECT_EQ(outline(), kStart);

    page.generate(TocPage::Generated::FromHeadings, {});
    // The undone step above was dropped from the stack when this one was pushed, so the count is
    // one and not two.
    EXPECT_EQ(host.steps.count(), 1);
    // The second-level heading has the id x, so its page links to that place in the file and not
    // just to the file.
    EXPECT_NE(outline().find("Part</page2.htm#x>"), std::string::npos) << outline();
    host.steps.undo();

    // The options reach the builder: a page left out, the second level not taken.
    check::TocOptions options;
    // The pattern is matched against page10.htm, whose heading is "Ten"; the limit of one level
    // then leaves out the heading "Part". The page "Two" meets both conditions and must stay.
    options.exclude = {"page10*"};
    options.toLevel = 1;
    page.generate(TocPage::Generated::FromHeadings, options);
    EXPECT_EQ(outline().find("Ten"), std::string::npos) << outline();
    EXPECT_EQ(outline().find("Part"), std::string::npos) << outline();
    EXPECT_NE(outline().find("Two</page2.htm>"), std::string::npos) << outline();
}

TEST_F(TocHistoryTest, PagesTheBuilderCouldNotReadAreListedAfterTheTableIsIn) {
    // Pages over the size bound, more than the message names; sparse, so cheap.
    for (int i = 1; i <= 14; ++i) {
        const std::string name = "book/big" + std::to_string(i) + ".htm";
        write(name, "<title>Big</title>");
        // One byte over the bound is enough to make a page unreadable for the builder. The title
        // written before the resize must then not be used as its caption.
        std::filesystem::resize_file(path(name), html::kMaxPageBytes + 1);
    }
    page.rootSourceView(host.folder);
    for (const auto kind : {TocPage::Generated::FromFolder, TocPage::Generated::FromHeadings}) {
        // Forgets the messages of the round before, so that exactly one is expected for each kind.
        ui.clear();
        page.generate(kind, {});
        EXPECT_NE(outline().find("Welcome</index.htm>"), std::string::npos) << outline();
        // A page that cannot be read is not left out: it is listed and linked, with its file name
        // as the caption.
        EXPECT_NE(outline().find("big14.htm</big14.htm>"), std::string::npos) << outline();
        const auto shown = ui.calls(platform::RecordedUiCall::Kind::Message);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].caption, "Quillbind");
        EXPECT_EQ(shown[0].icon, platform::MessageIcon::Warning);
        const QString text = platform::fromLocalText(shown[0].text);
        const QStringList lines = text.split(u'\n');
        // One heading line, twelve names and one line for the other two pages. That this equals
        // the 14 files is a coincidence. The assertion also guards the indexing below.
        ASSERT_EQ(lines.size(), 14) << text.toStdString();
        EXPECT_EQ(lines.front(), QStringLiteral("以下页无法读取，在目录中以文件名为标题："));
        for (int i = 1; i <= 12; ++i)
            EXPECT_TRUE(lines[i].startsWith(QStringLiteral("big"))) << lines[i].toStdString();
        EXPECT_EQ(lines.back(), QStringLiteral("另有 2 页。"));
        // Takes the table back out, so that the next kind starts from the same pages.
        host.steps.undo();
    }
    // A folder the builder reads whole says nothing.
    for (int i = 1; i <= 14; ++i)
        std::filesystem::remove(path("book/big" + std::to_string(i) + ".htm"));
    ui.clear();
    page.generate(TocPage::Generated::FromFolder, {});
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(TocHistoryTest, TheGenerateDialogGivesTheBuildersOptions) {
    editor::GenerateDialog dialog(true, nullptr);
    dialog.findChild<QLineEdit*>(QStringLiteral("EditExclude"))
        ->setText(QStringLiteral("  genindex*   _sources/** "));
    dialog.findChild<QRadioButton*>(QStringLiteral("RadioNaturalOrder"))->setChecked(true);
    dialog.findChild<QSpinBox*>(QStringLiteral("SpinFromLevel"))->setValue(2);
    const check::TocOptions options = dialog.options();
    // The field holds several patterns parted by spaces. The extra spaces at both ends and between
    // the patterns must not give empty ones.
    EXPECT_EQ(options.exclude, (std::vector<std::string>{"genindex*", "_sources/**"}));
    EXPECT_EQ(options.order, check::PageOrder::natural);
    EXPECT_EQ(options.fromLevel, 2);
    // The test never sets the upper level, so this value comes from the dialog itself.
    EXPECT_EQ(options.toLevel, 3);
}

TEST_F(TocHistoryTest, EveryOtherEditIsUndoneExactly) {
    write("book/Part/one.htm", "<title>One</title>");
    page.rootSourceView(host.folder);
    select({{1}});
    auto* linkBar = page.findChild<QLineEdit*>(QStringLiteral("dxEditTOCURL"));
    QTest::keyClicks(linkBar, "/b.htm");  // one step, however many keys
    EXPECT_EQ(host.steps.count(), 1);
    trigger("TOCInsertSibling");
    trigger("TOCInsertChild");
    page.dropPath(path("book/Part"), at({0}), false);
    page.dropPath(path("book/index.htm"), at({2}), true);
    // The typed link, the sibling, the subpage, the dropped folder and the replaced page: one step
    // each, whatever the number of pages in it.
    EXPECT_EQ(host.steps.count(), 5);
    undoAll();
    EXPECT_EQ(outline(), kStart);
    // The field has to follow the undo as well, and not keep the link that was typed.
    EXPECT_EQ(linkBar->text(), QString());
}

TEST_F(TocHistoryTest, TitlesAreReadAsReadersSeeThemInTheirCharacterSetWithoutTheSitesName) {
    write("book/alpha.htm", "<title>Alpha &#8212; Site   Docs</title>");
    write("book/part/beta.htm", "<title>\n  Beta\n  page &#8212; Site Docs</title>");
    // A page in GBK, whose dash the site's name is parted by, too.
    write("book/part/gamma.htm",
          "<meta charset=gbk><title>Gamma &amp; \xD6\xD0\xCE\xC4 \xA1\xAA Site Docs</title>");
    page.rootSourceView(host.folder);
    page.dropPath(path("book/alpha.htm"), {}, false);
    page.dropPath(path("book/part"), {}, false);
    // The dropped file went to the end of the table, behind A, B and C, so it is child 3, and the
    // folder dropped after it is child 4.
    const project::TocNode& root = page.model().tree().root();
    EXPECT_EQ(root.child(3).caption, "Alpha");
    std::multiset<std::string> folder;
    for (std::size_t i = 0; i < root.child(4).childCount(); ++i)
        folder.insert(root.child(4).child(i).caption);
    // Runs of blanks and line breaks become one space, entities are decoded, and the part after
    // the dash is taken off. The order of the files in the folder is not fixed, so the captions
    // are compared as a set.
    EXPECT_EQ(folder, (std::multiset<std::string>{"Beta page", "Gamma & 中文"}));
}

TEST_F(TocHistoryTest, SeveralDroppedFilesAndFoldersAreOneStep) {
    write("book/one.htm", "<title>One</title>");
    write("book/two.htm", "<title>Two</title>");
    write("book/Part/three.htm", "<title>Three</title>");
    page.rootSourceView(host.folder);
    // The files keep the order in which they are given, Two before One, right behind A. The folder
    // is named first but still goes to the end of the level.
    page.dropPaths({path("book/Part"), path("book/two.htm"), path("book/one.htm")}, at({0}), false);
    EXPECT_EQ(outline(),
              "A</a.htm>[A1[A1a;];A2;];Two</two.htm>;One</one.htm>;B;C[C1;];Part[Three</Part/"
              "three.htm>;];");
    EXPECT_EQ(host.steps.count(), 1);
    host.steps.undo();
    EXPECT_EQ(outline(), kStart);
}

TEST_F(TocHistoryTest, TheModelTakesDropsOfItsPagesAndOfTheSourceViewAlone) {
    write("book/one.htm", "<title>One</title>");
    page.rootSourceView(host.folder);
    QAbstractItemModel* model = tree()->model();
    // Pages of the table, dropped on a page: before it, at its level.
    std::unique_ptr<QMimeData> pages(model->mimeData({at({2}), at({0, 1})}));
    // Row -1 with a valid parent is Qt's way of saying that the drop is on the item itself and not
    // between two rows.
    ASSERT_TRUE(model->canDropMimeData(pages.get(), Qt::CopyAction, -1, 0, at({1})));
    EXPECT_TRUE(model->dropMimeData(pages.get(), Qt::CopyAction, -1, 0, at({1})));
    EXPECT_EQ(outline(), "A</a.htm>[A1[A1a;];];A2;C[C1;];B;");
    EXPECT_EQ(host.steps.count(), 1);

    // A file of the source view, dropped on a page: after it.
    auto* source = page.findChild<QTreeView*>(QStringLiteral("ShellTreeTOCFiles"));
    auto* files = qobject_cast<QFileSystemModel*>(source->model());
    std::unique_ptr<QMimeData> file(
        files->mimeData({files->index(QString::fromStdString(path("book/one.htm")))}));
    EXPECT_TRUE(model->dropMimeData(file.get(), Qt::CopyAction, -1, 0, at({0})));
    EXPECT_EQ(page.model().node(at({1})).caption, "One");

    // The same file from anywhere else is not taken.
    QMimeData foreign;
    // The path is the same one that was just taken from the source view, so the refusal depends on
    // where the data comes from and not on the file.
    foreign.setUrls({QUrl::fromLocalFile(QString::fromStdString(path("book/one.htm")))});
    EXPECT_FALSE(model->canDropMimeData(&foreign, Qt::CopyAction, -1, 0, at({0})));
    EXPECT_FALSE(model->dropMimeData(&foreign, Qt::CopyAction, -1, 0, at({0})));
    // The two accepted drops; the refused one adds no step.
    EXPECT_EQ(host.steps.count(), 2);
}

}  // namespace
