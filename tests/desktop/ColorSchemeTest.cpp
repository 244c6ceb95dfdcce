#include "support/TestDesktop.h"
#include "support/Testing.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>

namespace quorvel::test {
namespace {

/// The settings portal of a desktop that starts out dark.
class Portal : public QDBusVirtualObject {
public:
    enum Scheme : uint { noPreference, dark };

    explicit Portal(const TestDesktop& desktop)
        : m_bus(QDBusConnection::connectToBus(desktop.sessionBusAddress(), "portal"))
    {
        // The object goes on the bus before the name does, so whoever sees the name finds
        // something that answers.
        m_bus.registerVirtualObject(path, this);
        m_bus.registerService("org.freedesktop.portal.Desktop");
    }

    ~Portal() override { QDBusConnection::disconnectFromBus(m_bus.name()); }

    void announce(Scheme scheme)
    {
        // The signal carries the value in one variant, while the reply to Read below wraps it
        // twice.
        m_bus.send(QDBusMessage::createSignal(path, "org.freedesktop.portal.Settings", "SettingChanged")
                   << question[0] << question[1] << wrapped(uint{scheme}));
    }

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& bus) override
    {
        // Only a Read of exactly this namespace and key is answered. For anything else the result
        // is false, and QtDBus then replies with an error itself.
        return message.member() == "Read" && message.arguments() == question
            && bus.send(message.createReply(wrapped(wrapped(uint{dark}))));
    }

private:
    static QVariant wrapped(const QVariant& value) { return QVariant::fromValue(QDBusVariant(value)); }

    static constexpr auto path = "/org/freedesktop/portal/desktop";
    const QVariantList question{"org.freedesktop.appearance", "color-scheme"};
    QDBusConnection m_bus;
};

TEST(ColorScheme, TheWindowFollowsTheDesktopLive)
{
    TestDesktop desktop;
    // The portal must be up before the program starts, or its first question would find nobody.
    Portal portal(desktop);
    const auto window = desktop.open("My Words", QCoreApplication::applicationDirPath() + "/../bin/quorvel");
    const auto sidebarTurns = [&](const QColor& color) {
        return eventually([&] {
            return desktop.screenshot().pixelColor(desktop.geometry(window).topLeft() + QPoint(5, 300))
                == color;
        });
    };

    EXPECT_TRUE(sidebarTurns("#151C1E"));
    portal.announce(Portal::noPreference);
    EXPECT_TRUE(sidebarTurns("#E4F5F7"));
    portal.announce(Portal::dark);
    EXPECT_TRUE(sidebarTurns("#151C1E"));
}

} // namespace
} // namespace quorvel::test
