#include "reader_settings.h"

#include <algorithm>
#include <optional>

namespace reader {
namespace {

constexpr int kDefaultSplashDelayMs = 3000;
constexpr int kLongestSplashDelayMs = 60000;

class PairReader {
public:
    explicit PairReader(const ConfigPairs& pairs) : pairs_(pairs) {}

    bool has(const char* key) const { return pairs_.count(key) != 0; }

    QString text(const char* key) const {
        const auto it = pairs_.find(key);
        return it == pairs_.end() ? QString() : QString::fromLocal8Bit(it->second);
    }

    bool flag(const char* key, bool fallback) const {
        const QString value = text(key).trimmed();
        if (value.isEmpty())
            return fallback;
        return value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
            || value.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0
            || value == QLatin1String("1");
    }

    std::optional<int> number(const char* key) const {
        bool ok = false;
        const int value = text(key).trimmed().toInt(&ok);
        return ok ? std::optional<int>(value) : std::nullopt;
    }

    QString bookPath(const char* key) const {
        const QString value = text(key);
        return value.isEmpty() ? QString() : normaliseBookPath(value);
    }

private:
    const ConfigPairs& pairs_;
};

int positiveOrZero(std::optional<int> value) { return value && *value > 0 ? *value : 0; }

int splashDelay(const PairReader& config) {
    // Seconds as the author typed them; fractions are allowed.
    bool ok = false;
    const double seconds = config.text("splash_delay_time").trimmed().toDouble(&ok);
    if (!ok || !(seconds > 0))  // also "nan"
        return kDefaultSplashDelayMs;
    // Clamped while still in seconds: 1e300 s in milliseconds fits no int.
    return static_cast<int>(std::min(seconds, kLongestSplashDelayMs / 1000.0) * 1000);
}

WindowSizeMode sizeMode(const PairReader& config) {
    if (config.flag("fullscreen", false))
        return WindowSizeMode::FullScreen;
    if (config.flag("window_maximize", false))
        return WindowSizeMode::Maximized;
    if (config.has("window_size_cx") || config.has("window_size_cy"))
        return WindowSizeMode::Custom;
    return WindowSizeMode::Normal;
}

WindowPlacement placement(const QString& value) {
    if (value == QLatin1String("screen_center"))
        return WindowPlacement::ScreenCentre;
    if (value == QLatin1String("customize"))
        return WindowPlacement::Custom;
    return WindowPlacement::Default;
}

BorderStyle borderStyle(const QString& value) {
    if (value == QLatin1String("none"))
        return BorderStyle::None;
    if (value == QLatin1String("thin"))
        return BorderStyle::Thin;
    if (value == QLatin1String("toolwindow"))
        return BorderStyle::ToolWindow;
    if (value == QLatin1String("sizeable_toolwindow"))
        return BorderStyle::SizeableToolWindow;
    return BorderStyle::Sizeable;
}

ButtonState buttonState(std::optional<int> value) {
    if (value == 1)
        return ButtonState::Disabled;
    if (value == 2)
        return ButtonState::Hidden;
    return ButtonState::Shown;
}

constexpr std::array<const char*, kToolbarButtonCount> kButtonKeys{
    "tbo_back", "tbo_forward", "tbo_stop", "tbo_refresh", "tbo_home", "tbo_print",
    "tbo_textsize", "tbo_fullscreen", "tbo_contents", "tbo_bookmarks", "tbo_exit"};

void readWindow(const PairReader& config, ReaderSettings& s) {
    s.sizeMode = sizeMode(config);
    s.customSize = QSize(positiveOrZero(config.number("window_size_cx")),
                         positiveOrZero(config.number("window_size_cy")));
    s.placement = placement(config.text("window_pos"));
    s.customPosition = QPoint(config.number("window_left").value_or(0),
                              config.number("window_top").value_or(0));
    s.border = borderStyle(config.text("border_style"));
    // A book that describes its border lists exactly the boxes it wants; one
    // that says nothing about it gets the usual three.
    const bool borderDescribed = config.has("border_style") || config.has("border_icon_close")
        || config.has("border_icon_min") || config.has("border_icon_max");
    s.closeBox = config.flag("border_icon_close", !borderDescribed);
    s.minimizeBox = config.flag("border_icon_min", !borderDescribed);
    s.maximizeBox = config.flag("border_icon_max", !borderDescribed);
}

void readAbout(const PairReader& config, ReaderSettings& s) {
    s.systemAbout = config.flag("about_dlg_sys", true);
    s.aboutBackgroundImage = config.bookPath("default_about_dialog_background_image");
    s.aboutPage = config.bookPath("about_dlg_contentfile");
    const int width = positiveOrZero(config.number("about_dlg_cx"));
    const int height = positiveOrZero(config.number("about_dlg_cy"));
    if (width > 0 && height > 0)
        s.aboutPageSize = QSize(width, height);
    s.publisher = config.text("publisher");
    s.homePage = config.text("homepage");
    s.email = config.text("email");
    s.copyright = config.text("copyright");
    s.otherInfo = config.text("other_info");
}

}  // namespace

QString normaliseBookPath(const QString& path) {
    QString result = path.trimmed();
    result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!result.startsWith(QLatin1Char('/')))
        result.prepend(QLatin1Char('/'));
    return result;
}

ReaderSettings ReaderSettings::fromConfig(const ConfigPairs& pairs) {
    const PairReader config(pairs);
    ReaderSettings s;
    s.bookName = config.text("bookname");
    if (config.has("start_page"))
        s.startPage = config.bookPath("start_page");
    s.guid = config.text("guid");

    s.showSplash = config.flag("show_splash", false) && config.has("splash_image");
    s.splashImage = config.bookPath("splash_image");
    s.splashDelayMs = splashDelay(config);
    s.splashCloseByMouse = config.flag("splash_close_by_mouse", true);
    s.splashCloseByKey = config.flag("splash_close_by_key", true);

    s.customLogo = config.flag("customized_logo", false);
    s.logoImage = config.bookPath("logo_image");
    s.logoUrl = config.text("logo_url");
    s.logoTooltip = config.text("logo_tooltip");

    s.menuBar = config.flag("enable_menubar", true);
    s.toolBar = config.flag("enable_toolbar", true);
    s.searchBar = config.flag("enable_searchbar", true);
    s.statusBar = config.flag("enable_statusbar", true);

    s.contentsEnabled = config.flag("enable_contenttree", true);
    s.contentsAtStartup = config.flag("show_toc_at_startup", true);
    s.directoryTree = config.flag("show_directory_tree", false);

    readWindow(config, s);
    for (std::size_t i = 0; i < kToolbarButtonCount; ++i)
        s.buttons[i] = buttonState(config.number(kButtonKeys[i]));
    readAbout(config, s);
    return s;
}

}  // namespace reader
