// Where a windowed program can show windows, and when it only prints texts.

#include "platform/qt/desktop_session.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Sets an environment variable for one scope (unset when `value` is null).
class ScopedVariable {
public:
    // The old value is read in the initialisers, before the body changes the variable. An empty
    // value and an unset variable are kept apart, so each is restored as it was.
    ScopedVariable(const char* name, const char* value)
        : name_(name),
          before_(qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name))
                                                  : std::nullopt) {
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    ~ScopedVariable() {
        if (before_)
            qputenv(name_, *before_);
        else
            qunsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the string literals used
    // below do.
    const char* name_;
    std::optional<QByteArray> before_;
};

}  // namespace

// An empty display name counts as none. A platform name is recognised with options after it, as in
// "minimal:enable_fonts", and in a list such as "wayland;xcb" one usable entry is enough. The
// -platform argument outweighs the variable: "offscreen" there with "-platform xcb" and no display
// gives false. A last -platform with no value changes nothing.
TEST(DesktopSession, FoundWhereThePlatformHasWhatItNeeds) {
    const struct {
        // In these three fields null means the variable is unset, which the failure text prints as
        // "-".
        const char* display;
        const char* wayland;
        const char* platform;
        QStringList arguments;
        bool desktop;
    } cases[] = {
        {nullptr, nullptr, nullptr, {"program"}, false},
        {":0", nullptr, nullptr, {"program"}, true},
        {"", "", nullptr, {"program"}, false},
        {nullptr, "wayland-0", nullptr, {"program"}, true},
        {nullptr, nullptr, "offscreen", {"program"}, true},
        {nullptr, nullptr, "minimal:enable_fonts", {"program"}, true},
        {nullptr, nullptr, "xcb", {"program"}, false},
        {":0", nullptr, "xcb", {"program"}, true},
        {nullptr, nullptr, "wayland;xcb", {"program"}, false},
        {nullptr, "wayland-0", "wayland;xcb", {"program"}, true},
        {nullptr, nullptr, nullptr, {"program", "-platform", "offscreen"}, true},
        {nullptr, nullptr, "offscreen", {"program", "-platform", "xcb"}, false},
        {nullptr, nullptr, nullptr, {"program", "book.ebk", "-platform"}, false},
    };
    for (const auto& c : cases) {
        // The three guards end with each round, so no row sees the variables of the row before it.
        const ScopedVariable display("DISPLAY", c.display);
        const ScopedVariable wayland("WAYLAND_DISPLAY", c.wayland);
        const ScopedVariable platform("QT_QPA_PLATFORM", c.platform);
        EXPECT_EQ(platform::hasDesktopSession(c.arguments), c.desktop)
            << (c.display ? c.display : "-") << " " << (c.wayland ? c.wayland : "-") << " "
            << (c.platform ? c.platform : "-") << " " << qPrintable(c.arguments.join(' '));
    }
}

// The first argument is the program's own name and is not looked at, so "--help" alone there gives
// false. Options must match whole: "--helpful" is not "--help".
TEST(DesktopSession, OnlyHelpAndVersionAskForTextsAlone) {
    const struct {
        QStringList arguments;
        bool texts;
    } cases[] = {
        {{"program", "--help"}, true},
        {{"program", "-h"}, true},
        {{"program", "book.ebk", "--version"}, true},
        {{"program", "-v"}, true},
        {{"program", "--help-all"}, true},
        {{"program"}, false},
        {{"program", "book.ebk"}, false},
        {{"--help"}, false},
        {{"program", "--helpful"}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::asksOnlyForTexts(c.arguments), c.texts)
            << qPrintable(c.arguments.join(' '));
}

TEST(DesktopSession, MessageNamesTheWayOutInTheUsersLanguage) {
    // Holds the default locale as it was. That setting is shared by the whole process, so it is
    // put back before the checks.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString english = platform::noDesktopSessionMessage(QStringLiteral("Lectorin"));
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    const QString chinese = platform::noDesktopSessionMessage(QStringLiteral("Lectorin"));
    QLocale::setDefault(before);
    EXPECT_TRUE(english.startsWith("Lectorin needs a desktop session")) << qPrintable(english);
    EXPECT_TRUE(english.contains("xvfb-run"));
    EXPECT_TRUE(chinese.contains(QStringLiteral("需要桌面会话"))) << qPrintable(chinese);
    EXPECT_TRUE(chinese.contains("xvfb-run"));
}
