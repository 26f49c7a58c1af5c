#pragma once
// The settings of one book project, one typed field per setting of the
// project file's `config` element. Each field is named after its element, or
// after its attribute (prefixed with the element where two elements share an
// attribute name). The member initialisers are the creation values of a
// freshly created project: strings empty, booleans false, enumerations 0,
// sets empty.

#include "vocabulary/settings_words.h"

#include <array>
#include <cstdint>
#include <string>

namespace project {

// Members of the feature set `ebook_features`.
inline constexpr std::uint8_t kFeatureBasic = 0x01;
inline constexpr std::uint8_t kFeatureToc = 0x02;
inline constexpr std::uint8_t kFeatureIcon = 0x04;
inline constexpr std::uint8_t kFeatureLogo = 0x08;
inline constexpr std::uint8_t kFeatureSplash = 0x10;

// Members of the border icon set `border_icon` (0x01 is no member).
inline constexpr std::uint8_t kBorderIconClose = 0x02;
inline constexpr std::uint8_t kBorderIconMinimize = 0x04;
inline constexpr std::uint8_t kBorderIconMaximize = 0x08;

// Members of the reader bar set `ebook_bars`.
inline constexpr std::uint8_t kBarMenu = 0x01;
inline constexpr std::uint8_t kBarSearch = 0x02;
inline constexpr std::uint8_t kBarTool = 0x04;
inline constexpr std::uint8_t kBarStatus = 0x08;

// The enumerations, the toolbar buttons and their states are the book's
// shared vocabulary.
using vocabulary::BorderStyle;
using vocabulary::ButtonState;
using vocabulary::CompressOption;
using vocabulary::kToolbarButtonCount;
using vocabulary::ToolbarButton;
using vocabulary::WindowPos;
using vocabulary::WindowSize;
using enum vocabulary::ButtonState;
using enum vocabulary::ToolbarButton;

struct ProjectSettings {
    std::uint8_t ebook_features = 0;
    std::string guid;
    std::string title;
    std::string description;
    std::string author;
    std::string homepage;
    std::string email;
    std::string copyright;
    std::string comments;
    std::string target_directory;  // output folder
    std::string ebk_filename;      // output file name, with or without extension
    bool self_executable = false;  // a self-executing .exe instead of an .ebk
    CompressOption compress_option = CompressOption::FastSpeed;
    std::string ebook_directory;  // full path of the source folder
    std::string start_page;       // full path of the start page
    bool customize_ebook_icon = false;
    std::string ebook_icon;
    bool enable_toc = false;
    bool show_at_startup = false;  // the table of contents shows when the book starts
    bool show_ebk_source_tree = false;
    bool show_splash = false;
    std::string delay_time;  // seconds, decimal digits as typed
    bool close_by_mouse = false;
    bool close_by_key = false;
    std::string splash_image;
    bool customized_logo = false;
    std::string logo_image;
    std::string logo_url;
    std::string logo_tooltip;
    WindowSize window_size = WindowSize::Normal;
    std::string window_size_cx;
    std::string window_size_cy;
    WindowPos window_pos = WindowPos::Default;
    std::string window_pos_left;
    std::string window_pos_top;
    BorderStyle border_style = BorderStyle::None;
    std::uint8_t border_icon = 0;
    std::uint8_t ebook_bars = 0;
    bool about_dialog_sys = false;  // the reader's built-in about dialog, not the author's page
    std::string about_dialog_content_file;
    std::string about_dialog_defdlg_background_image;
    std::string about_dialog_cx;
    std::string about_dialog_cy;
    std::array<std::uint8_t, kToolbarButtonCount> toolbar_button_options{};

    friend bool operator==(const ProjectSettings&, const ProjectSettings&) = default;
};

}  // namespace project
