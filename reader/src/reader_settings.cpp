/*
 * Turns the book's text pairs into typed settings for the reader window. fromConfig wraps the
 * pairs in a PairReader, whose accessors look up a key and convert its text, and fills a
 * ReaderSettings that starts from its own defaults. An absent or unreadable value ends as empty
 * text, a fallback or zero, so no step has an error to report.
 */
#include "reader_settings.h"

#include "platform/qt/local_text.h"
#include "vocabulary/reader_keys.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace reader {
namespace {

namespace key = vocabulary::reader_key;

constexpr int kDefaultSplashDelayMs = 3000;
constexpr int kLongestSplashDelayMs = 60000;

// Holds a reference to the pairs, which must outlive it; fromConfig keeps it only for the length
// of one call.
class PairReader {
public:
    explicit PairReader(const ConfigPairs& pairs) : pairs_(pairs) {}

    bool has(const char* key) const { return pairs_.count(key) != 0; }

    // The value as stored, for values that are words of the vocabulary.
    std::string_view word(const char* key) const {
        const auto it = pairs_.find(key);
        return it == pairs_.end() ? std::string_view() : std::string_view(it->second);
    }

    QString text(const char* key) const {
        const auto it = pairs_.find(key);
        return it == pairs_.end() ? QString() : platform::fromLocalText(it->second);
    }

    // Blank text counts as absent. Other text that is none of the three accepted words is false,
    // even where the fallback is true.
    bool flag(const char* key, bool fallback) const {
        const QString value = text(key).trimmed();
        if (value.isEmpty()) return fallback;
        return value.compare(QLatin1String(vocabulary::kTrue), Qt::CaseInsensitive) == 0 ||
               value.compare(QLatin1String(vocabulary::kYes), Qt::CaseInsensitive) == 0 ||
               value == QLatin1String("1");
    }

    // The whole trimmed text must be a number: " 640 " gives 640, while "640px" or a value too
    // large for int gives nullopt.
    std::optional<int> number(const char* key) const {
        bool ok = false;
        const int value = text(key).trimmed().toInt(&ok);
        return ok ? std::optional<int>(value) : std::nullopt;
    }

    QString bookPath(const char* key) const {
        const QString value = text(key);
        // An absent path stays empty, which callers test for; normalising it would make it "/".
        return value.isEmpty() ? QString() : normaliseBookPath(value);
    }

private:
    const ConfigPairs& pairs_;
};

int positiveOrZero(std::optional<int> value) { return value && *value > 0 ? *value : 0; }

// "2.5" gives 2500 ms and "90" is cut to 60000; zero, a negative number or plain text gives the
// default of 3000.
int splashDelay(const PairReader& config) {
    // Seconds as the author typed them; fractions are allowed.
    bool ok = false;
    const double seconds = config.text(key::kSplashDelayTime).trimmed().toDouble(&ok);
    if (!ok || !(seconds > 0))  // also "nan"
        return kDefaultSplashDelayMs;
    // Clamped while still in seconds: 1e300 s in milliseconds fits no int.
    return static_cast<int>(std::min(seconds, kLongestSplashDelayMs / 1000.0) * 1000);
}

// The order decides when a book sets several keys: full screen wins over maximised, and both win
// over a size. One of the two size keys is enough for Custom.
WindowSizeMode sizeMode(const PairReader& config) {
    if (config.flag(key::kFullscreen, false)) return WindowSizeMode::FullScreen;
    if (config.flag(key::kWindowMaximize, false)) return WindowSizeMode::Maximized;
    if (config.has(key::kWindowSizeCx) || config.has(key::kWindowSizeCy))
        return WindowSizeMode::Custom;
    return WindowSizeMode::Normal;
}

// An absent or unknown number leaves the button enabled.
ButtonState buttonState(std::optional<int> value) {
    for (const ButtonState state : {kButtonDisabled, kButtonHidden}) {
        if (value == state) return state;
    }
    return kButtonEnabled;
}

void readWindow(const PairReader& config, ReaderSettings& s) {
    s.sizeMode = sizeMode(config);
    // Negative or unreadable sides become 0, the mark for the default side.
    s.customSize = QSize(positiveOrZero(config.number(key::kWindowSizeCx)),
                         positiveOrZero(config.number(key::kWindowSizeCy)));
    s.placement =
        vocabulary::kWindowPosWords.find(config.word(key::kWindowPos)).value_or(WindowPos::Default);
    s.customPosition = QPoint(config.number(key::kWindowLeft).value_or(0),
                              config.number(key::kWindowTop).value_or(0));
    s.border = vocabulary::kBorderStyleWords.find(config.word(key::kBorderStyle))
                   .value_or(BorderStyle::Sizeable);
    // A book that describes its border lists exactly the boxes it wants; one
    // that says nothing about it gets the usual three.
    const bool borderDescribed = config.has(key::kBorderStyle) ||
                                 config.has(key::kBorderIconClose) ||
                                 config.has(key::kBorderIconMin) || config.has(key::kBorderIconMax);
    // With the close key alone set to true, the border counts as described, so the fallback for
    // the other two boxes is false and they are left out.
    s.closeBox = config.flag(key::kBorderIconClose, !borderDescribed);
    s.minimizeBox = config.flag(key::kBorderIconMin, !borderDescribed);
    s.maximizeBox = config.flag(key::kBorderIconMax, !borderDescribed);
}

void readAbout(const PairReader& config, ReaderSettings& s) {
    s.systemAbout = config.flag(key::kAboutDlgSys, true);
    s.aboutBackgroundImage = config.bookPath(key::kDefaultAboutDialogBackgroundImage);
    s.aboutPage = config.bookPath(key::kAboutDlgContentFile);
    const int width = positiveOrZero(config.number(key::kAboutDlgCx));
    const int height = positiveOrZero(config.number(key::kAboutDlgCy));
    // Both sides are needed: a width without a height keeps 411 by 280.
    if (width > 0 && height > 0) s.aboutPageSize = QSize(width, height);
    s.publisher = config.text(key::kPublisher);
    s.homePage = config.text(key::kHomepage);
    s.email = config.text(key::kEmail);
    s.copyright = config.text(key::kCopyright);
    s.otherInfo = config.text(key::kOtherInfo);
}

}  // namespace

// Backslashes are turned before the first character is tested, so that "\img" becomes "/img" and
// not "//img".
QString normaliseBookPath(const QString& path) {
    QString result = path.trimmed();
    result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!result.startsWith(QLatin1Char('/'))) result.prepend(QLatin1Char('/'));
    return result;
}

ReaderSettings ReaderSettings::fromConfig(const ConfigPairs& pairs) {
    const PairReader config(pairs);
    ReaderSettings s;
    s.bookName = config.text(key::kBookName);
    // Without this test an absent key would overwrite the default start page with an empty path.
    if (config.has(key::kStartPage)) s.startPage = config.bookPath(key::kStartPage);
    s.guid = config.text(key::kGuid);

    // The flag alone is not enough: a splash also needs an image key.
    s.showSplash = config.flag(key::kShowSplash, false) && config.has(key::kSplashImage);
    s.splashImage = config.bookPath(key::kSplashImage);
    s.splashDelayMs = splashDelay(config);
    s.splashCloseByMouse = config.flag(key::kSplashCloseByMouse, true);
    s.splashCloseByKey = config.flag(key::kSplashCloseByKey, true);

    s.customLogo = config.flag(key::kCustomizedLogo, false);
    s.logoImage = config.bookPath(key::kLogoImage);
    s.logoUrl = config.text(key::kLogoUrl);
    s.logoTooltip = config.text(key::kLogoTooltip);

    s.menuBar = config.flag(key::kEnableMenubar, true);
    s.toolBar = config.flag(key::kEnableToolbar, true);
    s.searchBar = config.flag(key::kEnableSearchbar, true);
    s.statusBar = config.flag(key::kEnableStatusbar, true);

    s.contentsEnabled = config.flag(key::kEnableContentTree, true);
    s.contentsAtStartup = config.flag(key::kShowTocAtStartup, true);
    s.directoryTree = config.flag(key::kShowDirectoryTree, false);

    readWindow(config, s);
    // The index is cast to ToolbarButton, and button() casts it back, so the enumerators must run
    // from 0 without gaps.
    for (std::size_t i = 0; i < kToolbarButtonCount; ++i)
        s.buttons[i] =
            buttonState(config.number(key::kToolbarButtons.c_str(static_cast<ToolbarButton>(i))));
    readAbout(config, s);
    return s;
}

}  // namespace reader
