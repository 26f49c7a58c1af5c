#pragma once
// Light or dark windows, as the desktop chooses. Qt reads the desktop's
// palette through its platform theme (GTK's, KDE's) where one is installed;
// the freedesktop appearance setting that GNOME, KDE and other desktops
// publish through the settings portal ("org.freedesktop.appearance",
// "color-scheme") is read here as well, and followed while a program runs.

#include "platform/qt/export.h"

#include <QPalette>

namespace platform {

enum class ColourScheme { NoPreference, Light, Dark };

// The scheme a value of the portal's "color-scheme" names (1: dark, 2: light).
QB_PLATFORM_QT_API ColourScheme colourSchemeOfPortalValue(unsigned value);

// Light text on dark grounds, for every role and colour group.
QB_PLATFORM_QT_API QPalette darkPalette();

// Dark windows for Dark, unless the platform theme's palette is dark
// already; the style's own palette otherwise.
QB_PLATFORM_QT_API void applyColourScheme(ColourScheme scheme);

// Asks the desktop's settings portal for its scheme, applies it when it
// answers, and again whenever the user changes it. Without a session bus or
// a portal, the platform theme's palette stays, as before.
QB_PLATFORM_QT_API void followDesktopColourScheme();

}  // namespace platform
