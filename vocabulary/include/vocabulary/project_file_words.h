/*
 * Gives one shared constant for each name, so that code reading, writing or assigning settings
 * cannot drift apart in spelling. Elements and attributes sit in two namespaces because some words
 * occur in both. The command-line tools use the element names as setting names too: qbc new pairs
 * its options with them and passes them to settings_by_name::assign. The strings are therefore
 * part of the file format and of the command line, and changing one breaks existing projects and
 * scripts, while renaming a constant affects only the code.
 */
#pragma once
// The element and attribute names of the project file. The settings are the
// children of `config`; a child's text or attribute holds one setting. The
// toolbar buttons' attribute names are in settings_words.h.

namespace vocabulary {

namespace element {
inline constexpr char kProject[] = "project";
inline constexpr char kConfig[] = "config";
// The same word as attribute::kToc, which belongs to ebook_features. The namespace tells the table
// of contents itself from the feature flag.
inline constexpr char kToc[] = "toc";
inline constexpr char kVersion[] = "version";
// An entry of the table of contents.
inline constexpr char kPage[] = "page";

inline constexpr char kEbookFeatures[] = "ebook_features";
inline constexpr char kGuid[] = "guid";
inline constexpr char kTitle[] = "title";
inline constexpr char kDescription[] = "description";
inline constexpr char kAuthor[] = "author";
inline constexpr char kHomepage[] = "homepage";
inline constexpr char kEmail[] = "email";
inline constexpr char kCopyright[] = "copyright";
inline constexpr char kComments[] = "comments";
// When left empty, qbc new fills it with the folder of the project file.
inline constexpr char kTargetDirectory[] = "target_directory";
// When left empty, qbc new fills it with the project file's name without its last extension.
inline constexpr char kEbkFilename[] = "ebk_filename";
inline constexpr char kSelfExecutable[] = "self_executable";
inline constexpr char kCompressOption[] = "compress_option";
// Set by the required --source option of qbc new, which proposes the start page and title from
// this folder.
inline constexpr char kEbookDirectory[] = "ebook_directory";
inline constexpr char kStartPage[] = "start_page";
// The spelling with a single "d" is what the file uses, so it has to stay.
inline constexpr char kEmbededFonts[] = "embeded_fonts";
inline constexpr char kCustomizeEbookIcon[] = "customize_ebook_icon";
inline constexpr char kEbookIcon[] = "ebook_icon";
inline constexpr char kEnableToc[] = "enable_toc";
inline constexpr char kShowEbkSourceTree[] = "show_ebk_source_tree";
inline constexpr char kShowSplash[] = "show_splash";
inline constexpr char kSplashImage[] = "splash_image";
inline constexpr char kCustomizedLogo[] = "customized_logo";
inline constexpr char kLogoImage[] = "logo_image";
inline constexpr char kLogoUrl[] = "logo_url";
inline constexpr char kLogoTooltip[] = "logo_tooltip";
inline constexpr char kWindowSize[] = "window_size";
inline constexpr char kWindowPos[] = "window_pos";
inline constexpr char kBorderStyle[] = "border_style";
inline constexpr char kBorderIcon[] = "border_icon";
inline constexpr char kEbookBars[] = "ebook_bars";
inline constexpr char kAboutDialog[] = "about_dialog";
inline constexpr char kToolbarButtonOptions[] = "toolbar_button_options";
}  // namespace element

namespace attribute {
// version
inline constexpr char kMajor[] = "major";
inline constexpr char kMinor[] = "minor";
// page
inline constexpr char kText[] = "text";
inline constexpr char kUrl[] = "url";
// ebook_features: the members of the feature set.
inline constexpr char kBasic[] = "basic";
inline constexpr char kToc[] = "toc";
inline constexpr char kIcon[] = "icon";
inline constexpr char kLogo[] = "logo";
inline constexpr char kSplash[] = "splash";
// enable_toc
inline constexpr char kShowAtStartup[] = "show_at_startup";
// show_splash
inline constexpr char kDelayTime[] = "delay_time";
inline constexpr char kCloseByMouse[] = "close_by_mouse";
inline constexpr char kCloseByKey[] = "close_by_key";
// window_size and about_dialog
inline constexpr char kCx[] = "cx";
inline constexpr char kCy[] = "cy";
// window_pos
inline constexpr char kLeft[] = "left";
inline constexpr char kTop[] = "top";
// border_icon
inline constexpr char kClose[] = "close";
inline constexpr char kMinimize[] = "minimize";
inline constexpr char kMaximize[] = "maximize";
// ebook_bars: the reader's bars.
inline constexpr char kMenubar[] = "menubar";
inline constexpr char kToolbar[] = "toolbar";
inline constexpr char kSearchbar[] = "searchbar";
inline constexpr char kStatusbar[] = "statusbar";
// about_dialog
inline constexpr char kSys[] = "sys";
inline constexpr char kContentFile[] = "content_file";
inline constexpr char kDefdlgBackgroundImage[] = "defdlg_background_image";
}  // namespace attribute

}  // namespace vocabulary
