// The table-of-contents page with the tables of long books: filling, storing
// and saving 10,000 pages, adding a folder of 5,000 files, and each edit of a
// 10,000-page table with its undo. Runs offscreen
// with the page shown, so the tree's layout and painting count too.

#include "base/page_keys.h"
#include "toc/toc_page.h"

#include "platform/ui_test.h"
#include "project/project.h"

#include <benchmark/benchmark.h>
#include <tinyxml2.h>

#include <QAction>
#include <QApplication>
#include <QTreeView>
#include <QUndoStack>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The main window's part: the page's source folder and its WriteToc.
class BenchWindow final : public editor::PageHost, public project::IProjectUI {
public:
    platform::WindowHandle dialogOwner() const override { return nullptr; }
    std::string sourceFolder() const override { return folder; }
    std::string startPage() const override { return {}; }
    bool splashOnScreen() const override { return false; }
    QUndoStack& history() override { return steps; }

    platform::HRESULT QB_STDCALL QueryInterface(const platform::IID&, void** object) override {
        *object = nullptr;
        return platform::E_NOINTERFACE;
    }
    // AddRef and Release return a constant because each benchmark keeps this object on its own
    // stack; no count may ever delete it.
    platform::ULONG QB_STDCALL AddRef() override { return 1; }
    platform::ULONG QB_STDCALL Release() override { return 1; }
    void QB_STDCALL ProjectLoaded(project::TProject*) override {}
    bool QB_STDCALL WriteToc(tinyxml2::XMLDocument* document,
                             tinyxml2::XMLElement* element) override {
        // `page` is used without a null test, so it must be set before a project writes its table
        // through this window.
        page->writeToc(document, element);
        return false;
    }

    QUndoStack steps;
    std::string folder;
    // Not owned. The window is declared before the page, which takes it by reference, so the page
    // is destroyed first.
    editor::TocPage* page = nullptr;
};

// Leftovers of an interrupted run are deleted first, so a benchmark starts from an empty folder;
// each one passes its own name.
fs::path scratch(const char* name) {
    const fs::path folder = fs::temp_directory_path() / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// A project file whose table has `count` pages: 100 chapters of sections of
// ten pages each.
std::string writeProject(const fs::path& folder, int count) {
    std::string toc;
    // `done` counts pages of all levels. With 10,000, a chapter holds 10 sections and 1 + 10 * 10
    // = 101 pages, so 99 chapters make 9,999 and the hundredth is a lone heading. Below 1,000 the
    // section count divides to 0 and the table is flat.
    for (int done = 0, chapter = 0; done < count; ++chapter) {
        toc += "<page text=\"Chapter " + std::to_string(chapter) + "\">";
        ++done;
        for (int section = 0; section < count / 100 / 10 && done < count; ++section) {
            toc += "<page text=\"Section\" url=\"/c/s.htm\">";
            ++done;
            // Nine leaves and the section's own entry make ten pages. Each loop tests `done`
            // again, so the table stops at exactly `count` while the closing tags are still
            // written.
            for (int leaf = 0; leaf < 9 && done < count; ++leaf, ++done)
                toc += "<page text=\"Page " + std::to_string(done) + "\" url=\"/c/p.htm\"/>";
            toc += "</page>";
        }
        toc += "</page>";
    }
    const std::string file = (folder / "long.qbj").string();
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the caller loads it.
    std::ofstream(file) << "<?xml version=\"1.0\"?><project><config/><toc>" << toc
                        << "</toc></project>";
    return file;
}

void BM_TocFillStoreSave(benchmark::State& state) {
    const fs::path folder = scratch("quillbind-toc-bench-table");
    BenchWindow window;
    editor::TocPage page(editor::page_key::kToc, QStringLiteral("内容目录"), window);
    window.page = &page;
    page.resize(900, 700);
    page.show();
    project::TProject project(window);
    project.setFileName(writeProject(folder, static_cast<int>(state.range(0))));
    project.Load();
    for (auto _ : state) {
        page.fill(project);
        // Runs the layout and painting that the fill left pending, inside the timed part.
        QCoreApplication::processEvents();
        page.store(project);
        project.Save();
    }
    state.counters["pages"] = static_cast<double>(state.range(0));
    fs::remove_all(folder);
}
BENCHMARK(BM_TocFillStoreSave)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_TocAddFolder(benchmark::State& state) {
    const fs::path folder = scratch("quillbind-toc-bench-folder");
    const fs::path pages = folder / "pages";
    fs::create_directories(pages);
    for (int i = 0; i < state.range(0); ++i)
        std::ofstream(pages / ("page" + std::to_string(i) + ".htm"))
            << "<html><head><title>Page " << i << "</title></head><body>text</body></html>";
    BenchWindow window;
    window.folder = folder.string();
    editor::TocPage page(editor::page_key::kToc, QStringLiteral("内容目录"), window);
    page.rootSourceView(window.folder);
    page.resize(900, 700);
    page.show();
    project::TProject empty(window);
    for (auto _ : state) {
        page.dropPath(pages.string(), {}, false);
        QCoreApplication::processEvents();
        state.PauseTiming();
        // Filling from a project that was never loaded empties the table, and the undo steps are
        // dropped, so every iteration adds the folder to the same starting state. Both are done
        // off the clock.
        page.fill(empty);
        window.steps.clear();
        state.ResumeTiming();
    }
    state.counters["files"] = static_cast<double>(state.range(0));
    fs::remove_all(folder);
}
BENCHMARK(BM_TocAddFolder)->Arg(5000)->Unit(benchmark::kMillisecond);

// One edit of the 10,000-page table (its pages all expanded in the view) and
// its undo, each timed alone: the figure is the edit's time, the "undo"
// counter the undo's.
void BM_TocEditAndUndo(benchmark::State& state, const char* action, int selected) {
    const fs::path folder = scratch("quillbind-toc-bench-edit");
    BenchWindow window;
    editor::TocPage page(editor::page_key::kToc, QStringLiteral("内容目录"), window);
    window.page = &page;
    page.resize(900, 700);
    page.show();
    project::TProject project(window);
    project.setFileName(writeProject(folder, 10000));
    project.Load();
    page.fill(project);
    auto* tree = page.findChild<QTreeView*>(QStringLiteral("ContentTree"));
    tree->expandAll();
    // Pages spread over the table, every seventeenth (none: the top level is
    // the subject).
    QItemSelection chosen;
    // `place` numbers the leaf pages through the table: nine to a section, ninety to a chapter.
    // Place 17 is chapter 0, section 1, leaf 8; the 500th pick, place 8,483, is chapter 94,
    // section 2, leaf 5. The 99 full chapters hold 8,910 leaves, so at most 525 picks name a leaf.
    for (int place = 0; chosen.size() < selected; place += 17) {
        const QModelIndex section =
            page.model().index(place / 9 % 10, 0, page.model().index(place / 90, 0));
        const QModelIndex index = page.model().index(place % 9, 0, section);
        chosen.select(index, index);
    }
    tree->selectionModel()->select(chosen, QItemSelectionModel::ClearAndSelect);
    // NoUpdate moves the current row without touching the selection just made.
    if (!chosen.isEmpty())
        tree->selectionModel()->setCurrentIndex(chosen.indexes().front(),
                                                QItemSelectionModel::NoUpdate);
    QAction* edit = page.findChild<QAction*>(QString::fromLatin1(action));
    // The question before deleting several pages is answered OK.
    platform::TestUiBackend answers;
    platform::ScopedUiBackend scope(answers);
    double undoSeconds = 0;
    for (auto _ : state) {
        answers.answerNext(platform::MessageAnswer::Ok);
        edit->trigger();
        QCoreApplication::processEvents();
        // The undo is kept out of the benchmark's own time and measured with a separate clock, its
        // repainting included. It also restores the table for a further iteration, provided the
        // edit is a single undo step.
        state.PauseTiming();
        const auto start = std::chrono::steady_clock::now();
        window.steps.undo();
        QCoreApplication::processEvents();
        undoSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.ResumeTiming();
    }
    // The library divides the sum by the iterations; the factor 1000 is needed because the
    // benchmark's unit does not scale counters.
    state.counters["undo_ms"] =
        benchmark::Counter(undoSeconds * 1000, benchmark::Counter::kAvgIterations);
    fs::remove_all(folder);
}
// The arguments after the name are the action's object name and the number of pages to select.
BENCHMARK_CAPTURE(BM_TocEditAndUndo, insert, "TOCInsertSibling", 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TocEditAndUndo, move_500_down, "TOCMoveDown", 500)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TocEditAndUndo, indent_500, "TOCIndent", 500)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TocEditAndUndo, sort_top_level, "TOCSortByCaption", 0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TocEditAndUndo, delete_500, "TOCDelete", 500)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Must precede the QApplication, which picks its platform when constructed. A platform already
    // set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
