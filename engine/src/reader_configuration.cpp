/*
 * Turns compile settings into the ordered key and value pairs of a book's reader configuration, or
 * into a failure status with a message when a required file lies outside the source folder. A
 * builder made for a single call goes through the settings group by group, appends to one result
 * and stops at the first misplaced file. Starting from a project file takes two steps more: the
 * settings are loaded and normalised before the builder sees them, and the source folder and
 * output path are added afterwards.
 */
#include "reader_configuration.h"

#include "book_paths.h"
#include "messages.h"
#include "project_file.h"

#include "platform/book_output.h"
#include "platform/path.h"
#include "vocabulary/reader_keys.h"

#include <string>

namespace engine {

namespace {

namespace key = vocabulary::reader_key;
using vocabulary::WindowPos;
using vocabulary::WindowSize;

class ConfigurationBuilder {
public:
    // Keeps a reference, not a copy, so the settings must outlive the builder.
    explicit ConfigurationBuilder(const CompileSettings& settings) : settings_(settings) {}

    // Runs only on a temporary, because it moves the result out and leaves the builder spent. The
    // order of the calls is the order of the stored pairs.
    ReaderConfigResult build() && {
        // Provisional: placementFailed overwrites it.
        result_.status = ReaderConfigStatus::Ok;
        set(key::kBookName, settings_.bookTitle);
        setFlag(key::kShowSplash, settings_.showSplash);
        // A failed splash skips the logo, so the first message stands. The pairs gathered so far
        // are still returned, here at most the book name and the splash flag.
        if (!addSplash() || !addLogo()) return std::move(result_);
        addBarsAndContents();
        addWindow();
        addToolbarButtons();
        addAboutDialog();
        set(key::kPublisher, settings_.author);
        set(key::kHomepage, settings_.homePage);
        set(key::kEmail, settings_.email);
        set(key::kCopyright, settings_.copyright);
        set(key::kOtherInfo, settings_.comments);
        if (!addStartPage()) return std::move(result_);
        set(key::kGuid, settings_.bookGuid);
        return std::move(result_);
    }

private:
    // Empty values are never stored.
    void set(const char* key, const std::string& value) {
        if (!value.empty()) result_.entries.emplace_back(key, value);
    }
    void setFlag(const char* key, bool value) {
        set(key, value ? vocabulary::kTrue : vocabulary::kFalse);
    }

    // Sets `key` to the book path of `file`; false when the file lies outside
    // the source folder.
    bool setBookPath(const char* key, const std::string& file) {
        // A book path that is present but empty counts as success, yet set stores no key for it.
        const auto bookPath = MakeBookPath(settings_.sourceFolder, file);
        if (bookPath) set(key, *bookPath);
        return bookPath.has_value();
    }

    // Returns false so that a caller can record the failure and leave in one statement.
    bool placementFailed(const char* pattern, const std::string& file) {
        result_.status = ReaderConfigStatus::PlacementFailed;
        result_.message = formatMessage(pattern, file);
        return false;
    }

    bool addSplash() {
        // With the splash off its image is not looked at, so a path outside the source folder
        // cannot fail the book.
        if (!settings_.showSplash) return true;
        if (!setBookPath(key::kSplashImage, settings_.splashImage)) {
            return placementFailed("Splash Image file %s should be placed in eBook Source Folder.",
                                   settings_.splashImage);
        }
        set(key::kSplashDelayTime, settings_.splashDelay);
        setFlag(key::kSplashCloseByMouse, settings_.splashClosesByMouse);
        setFlag(key::kSplashCloseByKey, settings_.splashClosesByKey);
        return true;
    }

    bool addLogo() {
        setFlag(key::kCustomizedLogo, settings_.customLogo);
        if (!settings_.customLogo) return true;
        // An empty logo image is passed over, while the splash image goes to setBookPath even when
        // empty.
        if (!settings_.logoImage.empty() && !setBookPath(key::kLogoImage, settings_.logoImage)) {
            return placementFailed("Logo Image file %s should be placed in eBook Source Folder.",
                                   settings_.logoImage);
        }
        set(key::kLogoUrl, settings_.logoLink);
        set(key::kLogoTooltip, settings_.logoTooltip);
        return true;
    }

    void addBarsAndContents() {
        setFlag(key::kEnableMenubar, settings_.menuBar);
        setFlag(key::kEnableToolbar, settings_.toolBar);
        setFlag(key::kEnableSearchbar, settings_.searchBar);
        setFlag(key::kEnableStatusbar, settings_.statusBar);
        setFlag(key::kEnableContentTree, settings_.contentsTree);
        setFlag(key::kShowTocAtStartup, settings_.contentsAtStartup);
        setFlag(key::kShowDirectoryTree, settings_.sourceTree);
    }

    void addWindow() {
        // Normal stores no key at all. Customize with "800" and "600" stores just those two sizes,
        // without a fullscreen or maximize flag.
        switch (settings_.windowSize) {
        case WindowSize::Fullscreen: set(key::kFullscreen, vocabulary::kTrue); break;
        case WindowSize::Maximize: set(key::kWindowMaximize, vocabulary::kTrue); break;
        case WindowSize::Customize:
            set(key::kWindowSizeCx, settings_.windowWidth);
            set(key::kWindowSizeCy, settings_.windowHeight);
            break;
        case WindowSize::Normal: break;
        }
        set(key::kWindowPos, settings_.windowPosition);
        // The position is held as its word, so the test is a text comparison. It does not depend
        // on the window size: a maximised window can still carry left and top.
        if (settings_.windowPosition == vocabulary::kWindowPosWords[WindowPos::Customize]) {
            set(key::kWindowLeft, settings_.windowLeft);
            set(key::kWindowTop, settings_.windowTop);
        }
        set(key::kBorderStyle, settings_.borderStyle);
        set(key::kBorderIconClose, settings_.closeBox);
        set(key::kBorderIconMin, settings_.minimiseBox);
        set(key::kBorderIconMax, settings_.maximiseBox);
    }

    void addToolbarButtons() {
        // The index picks both the key and the option, so the enum, the key table and the options
        // array must keep one order. An option of 0 is stored as "0", which set does not take for
        // empty.
        for (std::size_t i = 0; i < vocabulary::kToolbarButtonCount; ++i) {
            set(key::kToolbarButtons.c_str(static_cast<vocabulary::ToolbarButton>(i)),
                std::to_string(settings_.toolbarButtonOptions[i]));
        }
    }

    // Files of the about dialog outside the source folder only lose their key.
    void addAboutDialog() {
        setFlag(key::kAboutDlgSys, settings_.standardAboutDialog);
        // The two kinds of dialog use separate keys: the standard one stores no content file or
        // size, even when the settings hold them.
        if (settings_.standardAboutDialog) {
            setBookPath(key::kDefaultAboutDialogBackgroundImage, settings_.aboutBackgroundImage);
            return;
        }
        setBookPath(key::kAboutDlgContentFile, settings_.aboutContentFile);
        set(key::kAboutDlgCx, settings_.aboutWidth);
        set(key::kAboutDlgCy, settings_.aboutHeight);
    }

    // An empty start page means the book's index.htm.
    bool addStartPage() {
        if (settings_.startPage.empty()) {
            set(key::kStartPage, "index.htm");
            return true;
        }
        if (!setBookPath(key::kStartPage, settings_.startPage)) {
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
    // Must come before the build, which expects normalised settings; the folder and path below are
    // read from the same normalised values.
    normaliseSettings(settings);
    ReaderConfigResult result = buildReaderConfiguration(settings);
    // Filled in even after a placement failure, so the status, not these fields, tells whether the
    // pairs are complete.
    result.sourceFolder = settings.sourceFolder;
    result.outputPath = platform::bookOutputPath(settings.outputFolder, settings.bookFileName,
                                                 settings.selfExecutable);
    return result;
}

}  // namespace engine
