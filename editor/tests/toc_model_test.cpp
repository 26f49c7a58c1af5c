// The item model over the table of contents: moves, removals and branch
// insertion, checked on the model alone, with Qt's model tester watching every
// change (a broken rule of the model contract ends the run).

#include "toc/toc_model.h"

#include "project_fixture.h"

#include "platform/qt/local_text.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QUndoStack>
#include <algorithm>

#include <tinyxml2.h>

namespace {

// A: A1 (A1a), A2;  B;  C: C1
constexpr const char* kToc = R"(<toc>
  <page text="A" url="/a.htm"><page text="A1"><page text="A1a"/></page><page text="A2"/></page>
  <page text="B"/>
  <page text="C"><page text="C1"/></page>
</toc>)";

// The order of the members matters: the model is built on `history` and the tester on the model,
// so the tester is attached before the constructor's body loads the table and is the first to be
// destroyed.
class TocModelTest : public ::testing::Test {
protected:
    TocModelTest() {
        document.Parse(kToc);
        model.load(document.RootElement());
    }

    // The index at a path of rows from the top level ({0, 1} is A2).
    QModelIndex at(std::initializer_list<int> rows) const {
        // An invalid index stands for the top level, so an empty path means the top level itself.
        // For {0, 1} the first round gives A and the second gives row 1 below A, which is A2.
        QModelIndex index;
        for (int row : rows) index = model.index(row, 0, index);
        return index;
    }
    // In this notation a page is its caption, its link in angle brackets if it has one, its
    // subpages in square brackets, and a semicolon. The sample table reads
    // "A</a.htm>[A1[A1a;];A2;];B;C[C1;];".
    std::string outline() const { return describeToc(model.tree().root()); }

    tinyxml2::XMLDocument document;
    QUndoStack history;
    editor::TocModel model{history};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(TocModelTest, MovesPlaceThePageWithItsBranchOrRefuse) {
    struct Case {
        const char* name;
        std::initializer_list<int> page;
        std::initializer_list<int> newParent;  // empty: the top level
        // Counted while the page is still in its old place. Moving A from row 0 to row 2 puts it
        // before C, so it ends up at row 1; row 3 is the end of the three top pages.
        int row;
        bool moved;
        const char* outline;
    };
    const Case cases[] = {
        {"down within the level", {0}, {}, 2, true, "B;A</a.htm>[A1[A1a;];A2;];C[C1;];"},
        {"to the end of the level", {0}, {}, 3, true, "B;C[C1;];A</a.htm>[A1[A1a;];A2;];"},
        {"up within the level", {2}, {}, 0, true, "C[C1;];A</a.htm>[A1[A1a;];A2;];B;"},
        {"into another branch", {1}, {2}, 0, true, "A</a.htm>[A1[A1a;];A2;];C[B;C1;];"},
        {"out to the top", {0, 0}, {}, 1, true, "A</a.htm>[A2;];A1[A1a;];B;C[C1;];"},
        {"onto its own place", {1}, {}, 1, false, "A</a.htm>[A1[A1a;];A2;];B;C[C1;];"},
        {"into itself", {0}, {0}, 0, false, "A</a.htm>[A1[A1a;];A2;];B;C[C1;];"},
        {"into its own subpage", {0}, {0, 0, 0}, 0, false, "A</a.htm>[A1[A1a;];A2;];B;C[C1;];"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        document.Parse(kToc);
        model.load(document.RootElement());
        // A persistent index is updated by the model as rows change, where a plain QModelIndex
        // would go stale with the move.
        const QPersistentModelIndex page = at(c.page);
        const std::string caption = model.node(page).caption;
        EXPECT_EQ(model.movePages({page}, at(c.newParent), c.row), c.moved);
        EXPECT_EQ(outline(), c.outline);
        // Indexes that views hold follow the page.
        EXPECT_EQ(model.node(page).caption, caption);
    }
}

TEST_F(TocModelTest, RemovingAPageWithItsOwnSubpageRemovesTheBranchOnce) {
    QSignalSpy removed(&model, &QAbstractItemModel::layoutChanged);
    // A is listed together with its own subpages A1a and A2, and C1 is listed twice. Removing A
    // takes its branch along, and the repeated C1 must be dropped only once, which leaves B and an
    // empty C.
    model.removePages({at({0, 0, 0}), at({0}), at({0, 1}), at({2, 0}), at({2, 0})});
    EXPECT_EQ(outline(), "B;C;");
    // One step, and one change of the layout for views to follow.
    EXPECT_EQ(history.count(), 1);
    EXPECT_EQ(removed.count(), 1);
}

TEST_F(TocModelTest, ABranchArrivesInOneInsertion) {
    auto branch =
        std::make_unique<project::TocNode>("folder", std::make_unique<project::TTOCItem>());
    for (int i = 0; i < 100; ++i)
        branch->appendChild("page", std::make_unique<project::TTOCItem>());
    // Created after the branch is built, so it sees only the insertion. The model must announce
    // the top of the branch alone: one signal for 101 pages.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    std::vector<std::unique_ptr<project::TocNode>> branches;
    branches.push_back(std::move(branch));
    const QModelIndex folder = model.insertBranches(at({1}), 0, std::move(branches));
    EXPECT_EQ(inserted.count(), 1);
    // The returned index is that of the inserted branch in its new place, the first row below B.
    EXPECT_EQ(folder, at({1, 0}));
    EXPECT_EQ(model.rowCount(folder), 100);
}

TEST_F(TocModelTest, CaptionsAndLinksCrossAsLocalText) {
    const QModelIndex b = at({1});
    // The caption and the link are separate edits, so two steps are expected below. The node holds
    // local text, while the roles give back the Unicode string.
    EXPECT_TRUE(model.setData(b, QStringLiteral("第二章"), Qt::EditRole));
    model.setUrl(b, "/b.htm");
    EXPECT_EQ(model.node(b).caption, platform::toLocalText(QStringLiteral("第二章")));
    EXPECT_EQ(b.data(Qt::DisplayRole).toString(), QStringLiteral("第二章"));
    EXPECT_EQ(b.data(editor::TocModel::UrlRole).toString(), QStringLiteral("/b.htm"));
    EXPECT_EQ(history.count(), 2);
}

TEST_F(TocModelTest, EveryStepIsUndoneAndRedoneUnderTheTester) {
    const std::string start = outline();
    std::vector<std::unique_ptr<project::TocNode>> two;
    for (const char* caption : {"X", "Y"})
        two.push_back(std::make_unique<project::TocNode>(caption, nullptr));
    model.insertBranches(at({2}), 1, std::move(two));
    model.removePages({at({0, 0}), at({1})});
    // The target C is at row 1 when the call is made, but A leaves the top level with this move,
    // so C is at row 0 from here on and the next lines address it there.
    EXPECT_TRUE(model.movePages({at({1, 1}), at({0})}, at({1}), 0));
    model.setPage(at({0}), "B2", "/b.htm");
    editor::TocModel::Children top = model.childrenOf(model.node(at({0})));
    std::reverse(top.order.begin(), top.order.end());
    EXPECT_TRUE(model.rearrange({top}));
    // Asks for the order the top level already has, so it must be refused and leave no step. That
    // makes five steps: insert, remove, move, set page and reverse.
    EXPECT_FALSE(model.rearrange({model.childrenOf(model.node({}))}));
    const std::string end = outline();
    EXPECT_EQ(history.count(), 5);
    while (history.canUndo()) history.undo();
    EXPECT_EQ(outline(), start);
    while (history.canRedo()) history.redo();
    EXPECT_EQ(outline(), end);
}

}  // namespace
