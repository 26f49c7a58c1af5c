#pragma once
// The editor's own glyphs: every icon of the menus, the toolbar, the
// navigation pane and the dialogs' link captions is drawn here with QPainter,
// so the program carries no image taken from elsewhere.

#include <QIcon>

namespace editor {

enum class Glyph {
    // Commands.
    New,
    Wizard,
    Open,
    Save,
    SaveAs,
    Undo,
    Redo,
    Exit,
    TaskList,
    Preview,
    Compile,
    Defaults,
    Launch,
    OutputFolder,
    Options,
    Help,
    WebSite,
    About,
    // Dialog captions and the navigation pane's marker.
    Ok,
    Cancel,
    Marker,
    // Settings pages.
    Details,
    CompilerOptions,
    Files,
    Fonts,
    BookIcon,
    Toc,
    Splash,
    WindowStyle,
    Bars,
    AboutDialog,
    Logo,
};

// The glyph at 16 and 32 pixels (and twice that for dense screens).
QIcon glyphIcon(Glyph glyph);

}  // namespace editor
