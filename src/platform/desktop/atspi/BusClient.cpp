/*
 * Makes blocking D-Bus calls over a private connection and remembers which services failed to
 * answer, so that later calls to them return at once. Property reads and writes go through the
 * same path as method calls, and so obey the same time limit and the same list, which a mutex
 * guards and which only grows.
 */
#include "platform/desktop/atspi/BusClient.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QUuid>

namespace quorvel {
namespace {

constexpr int callLimitMilliseconds = 5000;
constexpr auto propertiesInterface = "org.freedesktop.DBus.Properties";

} // namespace

// Qt keeps connections by name, so the fresh UUID prevents sharing one that the destructor would
// then close for others.
BusClient::BusClient(const QString& address)
    : m_name(QUuid::createUuid().toString())
    , m_connection(address.isEmpty() ? QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_name)
                                     : QDBusConnection::connectToBus(address, m_name))
{
}

BusClient::~BusClient()
{
    QDBusConnection::disconnectFromBus(m_name);
}

QVariant BusClient::call(const BusObject& object, const QString& interface, const QString& method,
                         const QVariantList& arguments)
{
    if (!isResponding(object.service))
        return {};
    QDBusMessage request = QDBusMessage::createMethodCall(object.service, object.path, interface, method);
    request.setArguments(arguments);
    const QDBusMessage reply = m_connection.call(request, QDBus::Block, callLimitMilliseconds);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return reply.arguments().value(0);

    // Other errors, such as an unknown method, come from a service that still answers, so it stays
    // in use.
    const QDBusError::ErrorType failure = QDBusError(reply).type();
    if (failure == QDBusError::NoReply || failure == QDBusError::ServiceUnknown
        || failure == QDBusError::Disconnected) {
        // Locked only after the wait, so other threads can use isResponding() meanwhile.
        const std::lock_guard lock(m_mutex);
        m_silentServices.insert(object.service);
    }
    return {};
}

QVariant BusClient::property(const BusObject& object, const QString& interface, const QString& name)
{
    // A failed call converts to an empty QDBusVariant, which holds an invalid value.
    return call(object, propertiesInterface, "Get", {interface, name}).value<QDBusVariant>().variant();
}

void BusClient::setProperty(const BusObject& object, const QString& interface, const QString& name,
                            const QVariant& value)
{
    call(object, propertiesInterface, "Set", {interface, name, QVariant::fromValue(QDBusVariant(value))});
}

bool BusClient::isResponding(const QString& service) const
{
    const std::lock_guard lock(m_mutex);
    return !m_silentServices.contains(service);
}

} // namespace quorvel
