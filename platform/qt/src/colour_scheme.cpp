/*
 * Keeps the application's palette in step with the desktop's light or dark setting, read over
 * D-Bus. A value arrives in two ways, as the answer to one asynchronous Read at the start and as
 * the argument of each later change signal. Both take the same path: portalNumber unwraps the
 * value, colourSchemeOfPortalValue names the scheme and applyColourScheme sets the palette. The
 * application object must exist first, since it owns the listener and the pending call; without it
 * nothing is done.
 */
#include "platform/qt/colour_scheme.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QList>
#include <QStyle>

namespace platform {
namespace {

constexpr char kPortalService[] = "org.freedesktop.portal.Desktop";
constexpr char kPortalPath[] = "/org/freedesktop/portal/desktop";
constexpr char kSettingsInterface[] = "org.freedesktop.portal.Settings";
constexpr char kAppearance[] = "org.freedesktop.appearance";
constexpr char kColourSchemeKey[] = "color-scheme";

// Lightness runs from 0 to 255, so 128 is the middle; the window colour of darkPalette comes to
// about 44 and counts as dark.
bool isDark(const QPalette& palette) { return palette.color(QPalette::Window).lightness() < 128; }

// The portal's Read answers a variant holding the value's variant.
unsigned portalNumber(const QVariant& answer) {
    QVariant value = answer;
    // Unwraps to any depth, so the same function serves Read's answer and the signal's argument. A
    // value that is no number gives 0, which means no preference.
    while (value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value.toUInt();
}

// Hears the portal's SettingChanged for the application's lifetime.
class PortalListener final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

public Q_SLOTS:
    void settingChanged(const QDBusMessage& change) {
        const QList<QVariant> arguments = change.arguments();
        // The signal reports other settings too. The size is tested first because the indexing
        // after it relies on three arguments.
        if (arguments.size() == 3 && arguments[0].toString() == QLatin1String(kAppearance) &&
            arguments[1].toString() == QLatin1String(kColourSchemeKey))
            applyColourScheme(colourSchemeOfPortalValue(portalNumber(arguments[2])));
    }
};

}  // namespace

ColourScheme colourSchemeOfPortalValue(unsigned value) {
    switch (value) {
    case 1: return ColourScheme::Dark;
    case 2: return ColourScheme::Light;
    default: return ColourScheme::NoPreference;
    }
}

QPalette darkPalette() {
    const QColor window(0x2b, 0x2b, 0x2e);
    const QColor base(0x1f, 0x1f, 0x22);
    const QColor text(0xe6, 0xe6, 0xe6);
    const QColor muted(0x8c, 0x8c, 0x90);
    const QColor highlight(0x3d, 0x7a, 0xd6);
    // Derives a colour for every role from the window colour, so roles not set below still fit.
    QPalette palette(window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, base);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, muted);
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(0x8a, 0xb4, 0xf8));
    palette.setColor(QPalette::LinkVisited, QColor(0xc6, 0xa6, 0xff));
    // setColor without a group writes all groups, so the disabled colours must be set after the
    // general ones or they would be overwritten.
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, muted);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, window.lighter(130));
    return palette;
}

void applyColourScheme(ColourScheme scheme) {
    if (!qApp) return;
    // What the platform theme gives, before any palette of ours.
    const QPalette desktop = QApplication::style()->standardPalette();
    // Light does not force a light palette: a desktop palette that is already dark stays. Starting
    // from the style's palette rather than the current one lets a change from Dark back to Light
    // undo ours.
    if (scheme == ColourScheme::Dark && !isDark(desktop))
        QApplication::setPalette(darkPalette());
    else
        QApplication::setPalette(desktop);
}

void followDesktopColourScheme() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!qApp || !bus.isConnected()) return;
    // Subscribed before the Read is sent, so a change made in between is not missed.
    bus.connect(QLatin1String(kPortalService), QLatin1String(kPortalPath),
                QLatin1String(kSettingsInterface), QStringLiteral("SettingChanged"),
                QStringLiteral("ssv"), new PortalListener(qApp),
                SLOT(settingChanged(QDBusMessage)));
    QDBusMessage read =
        QDBusMessage::createMethodCall(QLatin1String(kPortalService), QLatin1String(kPortalPath),
                                       QLatin1String(kSettingsInterface), QStringLiteral("Read"));
    read << QLatin1String(kAppearance) << QLatin1String(kColourSchemeKey);
    // Not waited for: a desktop without a portal must not hold up the start.
    auto* answer = new QDBusPendingCallWatcher(bus.asyncCall(read), qApp);
    QObject::connect(
        answer, &QDBusPendingCallWatcher::finished, qApp, [](QDBusPendingCallWatcher* call) {
            const QDBusPendingReply<QVariant> reply = *call;
            if (!reply.isError())
                applyColourScheme(colourSchemeOfPortalValue(portalNumber(reply.value())));
            // The watcher belongs to the application and would otherwise stay until exit; it is
            // still emitting here, so its deletion is deferred.
            call->deleteLater();
        });
}

}  // namespace platform

#include "colour_scheme.moc"
