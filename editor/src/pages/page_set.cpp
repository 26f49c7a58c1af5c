#include "pages/page_set.h"

#include "base/page_keys.h"
#include "pages/about_dialog_page.h"
#include "pages/bars_page.h"
#include "pages/compiler_options_page.h"
#include "pages/files_page.h"
#include "pages/fonts_page.h"
#include "pages/icon_page.h"
#include "pages/logo_page.h"
#include "pages/project_details_page.h"
#include "pages/splash_page.h"
#include "pages/window_size_style_page.h"
#include "toc/toc_page.h"

#include "base/history_step.h"

#include "platform/qt/local_text.h"
#include "project/contents_settings.h"
#include "project/project.h"

#include <QLabel>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>

namespace editor {
namespace {

// A page whose controls are not built yet: it shows its heading and edits
// nothing.
class EmptyPage final : public SettingsPage {
public:
    EmptyPage(const char* key, const QString& heading, PageHost& host, QWidget* parent)
        : SettingsPage(key, heading, host, parent) {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(heading, this));
        layout->addStretch();
    }
    void fillControls(project::TProject&) override {}
    void storeSettings(project::ProjectSettings&) const override {}
};

template <typename Page>
Page* make(const char* key, const QString& heading, PageHost& host, QWidget* parent) {
    return new Page(key, heading, host, parent);
}

}  // namespace

PageSet::PageSet(PageHost& host, QWidget* pageParent) : QObject(pageParent), host_(host) {
    // Fill order. The toolbar buttons are filled with the reader bars on the
    // Bars page.
    auto* details =
        make<ProjectDetailsPage>(page_key::kProjectDetails, tr("方案详细信息"), host, pageParent);
    files_ = make<FilesPage>(page_key::kFiles, tr("文件"), host, pageParent);
    toc_ = make<TocPage>(page_key::kToc, tr("内容目录"), host, pageParent);
    bars_ = make<BarsPage>(page_key::kBars, tr("eBook 查看器"), host, pageParent);
    pages_ = {
        details,
        make<CompilerOptionsPage>(page_key::kCompilerOptions, tr("编译程序选项"), host, pageParent),
        files_,
        make<FontsPage>(page_key::kFonts, tr("字体"), host, pageParent),
        make<IconPage>(page_key::kIcon, tr("E-Book 图标"), host, pageParent),
        toc_,
        make<SplashPage>(page_key::kSplash, tr("闪屏"), host, pageParent),
        make<LogoPage>(page_key::kLogo, tr("标识"), host, pageParent),
        make<WindowSizeStylePage>(page_key::kWindowSizeStyle, tr("窗体大小与风格"), host,
                                  pageParent),
        bars_,
        new AboutDialogPage(page_key::kAboutDialog, tr("关于对话框"), host, pageParent, *details),
    };
    connect(files_, &FilesPage::sourceFolderRooted, this, &PageSet::sourceFolderRooted);
    // The table-of-contents page's source view follows the Files page's.
    connect(files_, &FilesPage::sourceFolderRooted, toc_,
            [this](const QString& folder) { toc_->rootSourceView(platform::toLocalText(folder)); });
    connect(toc_, &TocPage::firstEntryAdded, this, &PageSet::showAuthorsTable);
    for (SettingsPage* page : pages_) {
        page->hide();
        connect(page, &SettingsPage::edited, this, &PageSet::edited);
    }
}

SettingsPage* PageSet::page(std::string_view key) const {
    // A linear search in fill order; with a duplicate key the first page would win.
    for (SettingsPage* page : pages_)
        if (key == page->key()) return page;
    return nullptr;
}

std::string PageSet::sourceFolder() const { return files_->sourceFolder(); }

bool PageSet::tableHasEntries() const { return !toc_->model().tree().empty(); }

project::ProjectSettings PageSet::draft() const {
    // Starts from default settings, not from the project's, so a field that no page stores has its
    // default value in the result.
    project::ProjectSettings settings;
    settings.ebook_features = featuresCopy_;
    for (const SettingsPage* page : pages_) page->storeSettings(settings);
    return settings;
}

void PageSet::setFeaturesCopy(std::uint8_t features) {
    if (features == featuresCopy_) return;
    const auto set = [this](std::uint8_t value) {
        return [this, value] { featuresCopy_ = value; };
    };
    host_.history().push(new HistoryStep(set(featuresCopy_), set(features)));
    emit edited();
}

void PageSet::fillAll(project::TProject& project) {
    featuresCopy_ = project.settings.ebook_features;
    for (SettingsPage* page : pages_) page->fill(project);
    host_.history().clear();
}

void PageSet::showAuthorsTable() {
    project::ProjectSettings settings = draft();
    if (project::ShowsCustomTable(settings)) return;
    project::ShowCustomTable(settings);
    toc_->showContentsOptions(settings);
    bars_->showSettings(settings);
    setFeaturesCopy(settings.ebook_features);
}

void PageSet::storeAll(project::TProject& project) {
    commitOpenEdits();
    project.settings.ebook_features = featuresCopy_;
    for (SettingsPage* page : pages_) page->store(project);
}

void PageSet::commitOpenEdits() {
    for (SettingsPage* page : pages_) page->commitOpenEdit();
}

bool PageSet::hasOpenEdit() const {
    return std::any_of(pages_.begin(), pages_.end(),
                       [](const SettingsPage* page) { return page->hasOpenEdit(); });
}

}  // namespace editor
