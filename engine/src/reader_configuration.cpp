#include "reader_configuration.h"

#include "book_paths.h"
#include "messages.h"
#include "project_file.h"

#include <string>

namespace engine {

namespace {

class ConfigurationBuilder {
public:
    explicit ConfigurationBuilder(const CompileSettings& settings) : settings_(settings) {}

    ReaderConfigResult build() && {
        result_.status = ReaderConfigStatus::Ok;
        set("bookname", settings_.bookTitle);
        setFlag("show_splash", settings_.showSplash);
        if (!addSplash() || !addLogo()) return std::move(result_);
        addBarsAndContents();
        addWindow();
        addToolbarButtons();
        addAboutDialog();
        set("publisher", settings_.author);
        set("homepage", settings_.homePage);
        set("email", settings_.email);
        set("copyright", settings_.copyright);
        set("other_info", settings_.comments);
        if (!addStartPage()) return std::move(result_);
        set("guid", settings_.bookGuid);
        return std::move(result_);
    }

private:
    // Empty values are never stored.
    void set(const char* key, const std::string& value) {
        if (!value.empty()) result_.entries.emplace_back(key, value);
    }
    void setFlag(const char* key, bool value) { set(key, value ? "true" : "false"); }

    // Sets `key` to the book path of `file`; false when the file lies outside
    // the source folder.
    bool setBookPath(const char* key, const std::string& file) {
        const auto bookPath = MakeBookPath(settings_.sourceFolder, file);
        if (bookPath) set(key, *bookPath);
        return bookPath.has_value();
    }

    bool placementFailed(const char* pattern, const std::string& file) {
        result_.status = ReaderConfigStatus::PlacementFailed;
        result_.message = formatMessage(pattern, file);
        return false;
    }

    bool addSplash() {
        if (!settings_.showSplash) return true;
        if (!setBookPath("splash_image", settings_.splashImage)) {
            return placementFailed("Splash Image file %s should be placed in eBook Source Folder.",
                                   settings_.splashImage);
        }
        set("splash_delay_time", settings_.splashDelay);
        setFlag("splash_close_by_mouse", settings_.splashClosesByMouse);
        setFlag("splash_close_by_key", settings_.splashClosesByKey);
        return true;
    }

    bool addLogo() {
        setFlag("customized_logo", settings_.customLogo);
        if (!settings_.customLogo) return true;
        if (!settings_.logoImage.empty() && !setBookPath("logo_image", settings_.logoImage)) {
            return placementFailed("Logo Image file %s should be placed in eBook Source Folder.",
                                   settings_.logoImage);
        }
        set("logo_url", settings_.logoLink);
        set("logo_tooltip", settings_.logoTooltip);
        return true;
    }

    void addBarsAndContents() {
        setFlag("enable_menubar", settings_.menuBar);
        setFlag("enable_toolbar", settings_.toolBar);
        setFlag("enable_searchbar", settings_.searchBar);
        setFlag("enable_statusbar", settings_.statusBar);
        setFlag("enable_contenttree", settings_.contentsTree);
        setFlag("show_toc_at_startup", settings_.contentsAtStartup);
        setFlag("show_directory_tree", settings_.sourceTree);
    }

    void addWindow() {
        switch (settings_.windowSizeMode) {
        case kWindowFullScreen:
            set("fullscreen", "true");
            break;
        case kWindowMaximised:
            set("window_maximize", "true");
            break;
        case kWindowCustomSize:
            set("window_size_cx", settings_.windowWidth);
            set("window_size_cy", settings_.windowHeight);
            break;
        default:
            break;
        }
        set("window_pos", settings_.windowPosition);
        if (settings_.windowPosition == "customize") {
            set("window_left", settings_.windowLeft);
            set("window_top", settings_.windowTop);
        }
        set("border_style", settings_.borderStyle);
        set("border_icon_close", settings_.closeBox);
        set("border_icon_min", settings_.minimiseBox);
        set("border_icon_max", settings_.maximiseBox);
    }

    void addToolbarButtons() {
        for (std::size_t i = 0; i < kToolbarButtonCount; ++i) {
            set((std::string("tbo_") + kToolbarButtonNames[i]).c_str(),
                std::to_string(settings_.toolbarButtonOptions[i]));
        }
    }

    // Files of the about dialog outside the source folder only lose their key.
    void addAboutDialog() {
        setFlag("about_dlg_sys", settings_.standardAboutDialog);
        if (settings_.standardAboutDialog) {
            setBookPath("default_about_dialog_background_image", settings_.aboutBackgroundImage);
            return;
        }
        setBookPath("about_dlg_contentfile", settings_.aboutContentFile);
        set("about_dlg_cx", settings_.aboutWidth);
        set("about_dlg_cy", settings_.aboutHeight);
    }

    // An empty start page means the book's index.htm.
    bool addStartPage() {
        if (settings_.startPage.empty()) {
            set("start_page", "index.htm");
            return true;
        }
        if (!setBookPath("start_page", settings_.startPage)) {
            return placementFailed("Start Page file %s should be placed in eBook Source Folder.",
                                   settings_.startPage);
        }
        return true;
    }

    const CompileSettings& settings_;
    ReaderConfigResult result_;
};

}  // namespace

ReaderConfigResult buildReaderConfiguration(const CompileSettings& settings) {
    return ConfigurationBuilder(settings).build();
}

ReaderConfigResult computeReaderConfiguration(const std::string& projectFile) {
    CompileSettings settings;
    if (!loadProjectSettings(projectFile, settings)) return {};
    normaliseSettings(settings);
    ReaderConfigResult result = buildReaderConfiguration(settings);
    result.sourceFolder = settings.sourceFolder;
    result.outputPath = bookOutputPath(settings);
    return result;
}

}  // namespace engine
