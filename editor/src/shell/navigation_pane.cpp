/*
 * Builds a column of grouped, clickable page links from a fixed table and marks the one that is
 * current. The constructor turns each table entry into a marker and a link, and remembers the
 * marker with its page key. A click only emits pageChosen with that key; the mark moves when
 * setCurrent is called, so whoever handles the signal decides whether the page really changes.
 */
#include "shell/navigation_pane.h"

#include "base/glyphs.h"
#include "base/link_caption.h"
#include "base/page_keys.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace editor {
namespace {

struct EntryText {
    // Ties the parts together: sent with pageChosen, compared in setCurrent and, read as Latin-1,
    // used in the link's object name.
    const char* key;
    const char* caption;  // translated where it is shown
    Glyph glyph;
};

struct Group {
    const char* caption;  // translated where it is shown
    std::vector<EntryText> entries;
};

const std::vector<Group>& groups() {
    using namespace page_key;
    // Built on the first call and kept until the program ends. The NOOP macros only mark the
    // captions for extraction, and their context must match the class whose tr() looks them up.
    static const std::vector<Group> kGroups = {
        {QT_TRANSLATE_NOOP("editor::NavigationPane", "方案定义"),
         {{kProjectDetails, QT_TRANSLATE_NOOP("editor::NavigationPane", "方案详细信息"),
           Glyph::Details},
          {kCompilerOptions, QT_TRANSLATE_NOOP("editor::NavigationPane", "编译程序选项"),
           Glyph::CompilerOptions}}},
        {QT_TRANSLATE_NOOP("editor::NavigationPane", "eBook 定义"),
         {{kFiles, QT_TRANSLATE_NOOP("editor::NavigationPane", "文件"), Glyph::Files},
          {kFonts, QT_TRANSLATE_NOOP("editor::NavigationPane", "字体"), Glyph::Fonts},
          {kIcon, QT_TRANSLATE_NOOP("editor::NavigationPane", "eBook 图标"), Glyph::BookIcon},
          {kToc, QT_TRANSLATE_NOOP("editor::NavigationPane", "内容目录"), Glyph::Toc},
          {kSplash, QT_TRANSLATE_NOOP("editor::NavigationPane", "闪屏"), Glyph::Splash}}},
        {QT_TRANSLATE_NOOP("editor::NavigationPane", "用户界面"),
         {{kWindowSizeStyle, QT_TRANSLATE_NOOP("editor::NavigationPane", "窗体大小与风格"),
           Glyph::WindowStyle},
          {kBars, QT_TRANSLATE_NOOP("editor::NavigationPane", "eBook 查看器"), Glyph::Bars},
          {kAboutDialog, QT_TRANSLATE_NOOP("editor::NavigationPane", "关于对话框"),
           Glyph::AboutDialog},
          {kLogo, QT_TRANSLATE_NOOP("editor::NavigationPane", "eBook 标识"), Glyph::Logo}}},
    };
    return kGroups;
}

constexpr int kGlyphSize = 16;

}  // namespace

NavigationPane::NavigationPane(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("NavigationPane"));
    // A plain child widget does not paint its palette's Window colour without this.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xee, 0xf2, 0xf8));
    setPalette(colours);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(2);
    for (const Group& group : groups()) {
        auto* heading = new QLabel(tr(group.caption), this);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        heading->setStyleSheet(QStringLiteral(
            "QLabel { color: #1d3a6b; border-bottom: 1px solid #9fb3d1; padding: 4px 0 2px 0; }"));
        // Even a zero spacing adds a layout item, but the count is read first: the first heading
        // gets 0, later ones 8 on top of the layout's own spacing.
        column->addSpacing(column->count() == 0 ? 0 : 8);
        column->addWidget(heading);
        for (const EntryText& text : group.entries) {
            auto* marker = new QLabel(this);
            // The fixed size keeps the links aligned whether or not the marker shows a pixmap.
            marker->setFixedSize(kGlyphSize, kGlyphSize);
            auto* link = new LinkCaption(tr(text.caption), text.glyph, this);
            link->setObjectName(QStringLiteral("Nav ") + QString::fromLatin1(text.key));
            connect(link, &LinkCaption::activated, this,
                    [this, key = std::string(text.key)] { emit pageChosen(key); });
            auto* row = new QHBoxLayout;
            row->setContentsMargins(4, 0, 0, 0);
            row->setSpacing(2);
            row->addWidget(marker);
            row->addWidget(link, 1);
            column->addLayout(row);
            entries_.push_back({text.key, marker});
        }
    }
    // Takes up the spare height, so the entries stay together at the top.
    column->addStretch();
}

// Visits every entry, so the former mark is cleared in the same pass; a key that matches no entry
// leaves none marked. Emits nothing.
void NavigationPane::setCurrent(const std::string& key) {
    const QPixmap marker = glyphIcon(Glyph::Marker).pixmap(kGlyphSize, kGlyphSize);
    for (const Entry& entry : entries_)
        entry.marker->setPixmap(entry.key == key ? marker : QPixmap());
}

}  // namespace editor
