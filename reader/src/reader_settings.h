#pragma once
// What the book asks of the reader window, read from the reader configuration
// pairs stored in the package. Every absent or unreadable key falls back to
// what a plain book reader does.

#include "vocabulary/settings_words.h"

#include <QPoint>
#include <QSize>
#include <QString>

#include <array>
#include <map>
#include <string>

namespace reader {

using ConfigPairs = std::map<std::string, std::string>;

// The toolbar buttons, their states and the window words are the book's
// shared vocabulary.
using vocabulary::BorderStyle;
using vocabulary::ButtonState;
using vocabulary::kToolbarButtonCount;
using vocabulary::ToolbarButton;
using vocabulary::WindowPos;
using enum vocabulary::ButtonState;
using enum vocabulary::ToolbarButton;

enum class WindowSizeMode { Normal, Maximized, FullScreen, Custom };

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
    WindowPos placement = WindowPos::Default;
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
