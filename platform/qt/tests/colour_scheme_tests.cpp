// The desktop's light or dark choice: the palettes, and a settings portal
// on a session bus of the test's own (run under dbus-run-session).

#include "platform/qt/colour_scheme.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusVariant>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

using platform::ColourScheme;

namespace {

// Lightness runs from 0 to 255, so 128 splits it in the middle.
bool darkWindows() { return QApplication::palette().color(QPalette::Window).lightness() < 128; }

// The desktop's settings portal, as far as the colour scheme goes.
class FakePortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    // Starts as 1, dark, so that the first answer from the portal must change the light palette
    // the test sets beforehand.
    unsigned scheme = 1;

    // Stores the value before the signal goes out, so a Read() made in response gets the new
    // scheme too.
    void change(unsigned value) {
        scheme = value;
        Q_EMIT SettingChanged(QStringLiteral("org.freedesktop.appearance"),
                              QStringLiteral("color-scheme"), QDBusVariant(value));
    }

public Q_SLOTS:
    // The colour scheme comes back as a variant inside a variant, so a reader has to unwrap it
    // twice to reach the number.
    QDBusVariant Read(const QString& group, const QString& key) {
        if (group == QLatin1String("org.freedesktop.appearance") &&
            key == QLatin1String("color-scheme"))
            return QDBusVariant(QVariant::fromValue(QDBusVariant(scheme)));
        return QDBusVariant(QString());
    }

Q_SIGNALS:
    void SettingChanged(const QString& group, const QString& key, const QDBusVariant& value);
};

}  // namespace

TEST(ColourScheme, PortalValuesNameTheScheme) {
    // 7 stands for a number with no meaning of its own: it must count as no preference, as 0 does.
    const std::pair<unsigned, ColourScheme> cases[] = {{0, ColourScheme::NoPreference},
                                                       {1, ColourScheme::Dark},
                                                       {2, ColourScheme::Light},
                                                       {7, ColourScheme::NoPreference}};
    for (const auto& [value, scheme] : cases)
        EXPECT_EQ(platform::colourSchemeOfPortalValue(value), scheme) << value;
}

TEST(ColourScheme, DarkWindowsAreReadableAndLightOnesAreTheStyles) {
    platform::applyColourScheme(ColourScheme::Dark);
    ASSERT_TRUE(darkWindows());
    for (const auto& [text, ground] : {std::pair{QPalette::WindowText, QPalette::Window},
                                       {QPalette::Text, QPalette::Base},
                                       {QPalette::ButtonText, QPalette::Button},
                                       {QPalette::HighlightedText, QPalette::Highlight}}) {
        const QPalette palette = QApplication::palette();
        // The difference is signed: text has to be lighter than its ground by more than 90 of 255.
        // Dark text on a light ground gives a negative number and fails as well.
        EXPECT_GT(palette.color(text).lightness() - palette.color(ground).lightness(), 90) << text;
    }
    // The first round starts from the dark palette set above, so it also shows that dark colours
    // are fully undone.
    for (const ColourScheme scheme : {ColourScheme::Light, ColourScheme::NoPreference}) {
        platform::applyColourScheme(scheme);
        EXPECT_EQ(QApplication::palette(), QApplication::style()->standardPalette());
    }
}

TEST(ColourScheme, FollowsTheDesktopPortalWhileRunning) {
    QDBusConnection portalSide =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("portal"));
    if (!portalSide.isConnected()) GTEST_SKIP() << "no session bus (run under dbus-run-session)";
    FakePortal portal;
    // The object is registered before the service name, so whoever finds the name on the bus finds
    // the object behind it.
    ASSERT_TRUE(portalSide.registerObject(
        QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
        QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
    ASSERT_TRUE(portalSide.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
    platform::applyColourScheme(ColourScheme::Light);

    platform::followDesktopColourScheme();
    // The wait runs the event loop, which the D-Bus messages need to arrive, and ends as soon as
    // the palette turns dark.
    EXPECT_TRUE(QTest::qWaitFor(darkWindows, 5000));
    portal.change(2);
    EXPECT_TRUE(QTest::qWaitFor([] { return !darkWindows(); }, 5000));
    portal.change(1);
    EXPECT_TRUE(QTest::qWaitFor(darkWindows, 5000));
    // The palette belongs to the whole application, so the tests that run after this one get the
    // light one back.
    platform::applyColourScheme(ColourScheme::Light);
    portalSide.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
    QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
}

#include "colour_scheme_tests.moc"
