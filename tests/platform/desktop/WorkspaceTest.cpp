#include "platform/desktop/Workspace.h"

#include "support/OpenedUrls.h"
#include "support/TestDesktop.h"
#include "support/Testing.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>

namespace quorvel {
namespace {

using test::eventually;

/// Leaves the answers to the test.
class FileManager : public QDBusVirtualObject {
public:
    QList<QDBusMessage> requests;

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override
    {
        // Runs on this object's own thread, where the test reads the list, whichever thread the
        // call came in on.
        QMetaObject::invokeMethod(this, [this, message] { requests.append(message); });
        // Claims the message as handled, so that Qt sends no error of its own and the caller waits
        // for the test's reply.
        return true;
    }
};

TEST(Workspace, RevealsThroughTheFileManagerWithoutWaitingAndOpensTheFolderWhenThatFails)
{
    const test::TestDesktop desktop({.compositor = false});
    // Has to come before reveal(), as Qt connects to the session bus on first use.
    qputenv("DBUS_SESSION_BUS_ADDRESS", desktop.sessionBusAddress().toUtf8());
    FileManager manager;
    auto bus = QDBusConnection::connectToBus(desktop.sessionBusAddress(), "file manager");
    ASSERT_TRUE(bus.registerVirtualObject("/org/freedesktop/FileManager1", &manager));
    ASSERT_TRUE(bus.registerService("org.freedesktop.FileManager1"));
    test::OpenedUrls opened;

    Workspace::reveal(QUrl::fromLocalFile("/shown/50% #1 é.pdf"));
    Workspace::reveal(QUrl::fromLocalFile("/refused/notes.rtfd/"));

    ASSERT_TRUE(eventually([&] { return manager.requests.size() == 2; }));
    EXPECT_EQ(manager.requests[0].member(), "ShowItems");
    EXPECT_EQ(manager.requests[0].signature(), "ass");
    EXPECT_EQ(manager.requests[0].arguments().value(0).toStringList(),
              QStringList{"file:///shown/50%25%20%231%20%C3%A9.pdf"});

    bus.send(manager.requests[0].createReply());
    bus.send(manager.requests[1].createErrorReply(QDBusError::UnknownMethod, "No such method"));
    ASSERT_TRUE(eventually([&] { return !opened.urls.isEmpty(); }));
    // The trailing slash doesn't make the item its own folder: its parent is opened. The request
    // that succeeded opens nothing.
    EXPECT_EQ(opened.urls, QList{QUrl::fromLocalFile("/refused/")});
    QDBusConnection::disconnectFromBus(bus.name());
}

} // namespace
} // namespace quorvel
