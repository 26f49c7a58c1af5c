#pragma once
// What the book asks of the reader window, read from the reader configuration
// pairs stored in the package. Every absent or unreadable key falls back to
// what a plain book reader does.

#include <QPoint>
#include <QSize>
#include <QString>

#include <array>
#include <map>
#include <string>

namespace reader {

using ConfigPairs = std::map<std::string, std::string>;

enum class ButtonState { Shown, Disabled, Hidden };

enum class ToolbarButton {
    Back, Forward, Stop, Refresh, Home, Print, TextSize, FullScreen, Contents, Bookmarks, Exit
};
inline constexpr std::size_t kToolbarButtonCount = 11;

enum class WindowSizeMode { Normal, Maximized, FullScreen, Custom };
enum class WindowPlacement { Default, ScreenCentre, Custom };
enum class BorderStyle { None, Thin, Sizeable, ToolWindow, SizeableToolWindow };

struct ReaderSettings {
    QString bookName;
    QString startPage = QStringLiteral("/index.htm");  // book path, '/'-separated
    QString guid;

    bool showSplash = false;
    QString splashImage;
    int splashDelayMs = 3000;
    bool splashCloseByMouse = true;
    bool splashCloseByKey = true;

    bool customLogo = false;
    QString logoImage;
    QString logoUrl;
    QString logoTooltip;

    bool menuBar = true;
    bool toolBar = true;
    bool searchBar = true;
    bool statusBar = true;

    bool contentsEnabled = true;
    bool contentsAtStartup = true;
    bool directoryTree = false;

    WindowSizeMode sizeMode = WindowSizeMode::Normal;
    QSize customSize;  // a side of 0 keeps the reader's default for that side
    WindowPlacement placement = WindowPlacement::Default;
    QPoint customPosition;
    BorderStyle border = BorderStyle::Sizeable;
    bool closeBox = true;
    bool minimizeBox = true;
    bool maximizeBox = true;

    std::array<ButtonState, kToolbarButtonCount> buttons{};

    bool systemAbout = true;
    QString aboutBackgroundImage;
    QString aboutPage;
    QSize aboutPageSize{411, 280};

    QString publisher;
    QString homePage;
    QString email;
    QString copyright;
    QString otherInfo;

    ButtonState button(ToolbarButton which) const {
        return buttons[static_cast<std::size_t>(which)];
    }

    static ReaderSettings fromConfig(const ConfigPairs& pairs);
};

// "\img\a.jpg", "img/a.jpg" -> "/img/a.jpg": the reader's form of a book path.
QString normaliseBookPath(const QString& path);

}  // namespace reader
