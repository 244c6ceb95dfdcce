#pragma once

#include <QDBusConnection>
#include <QSet>
#include <QVariant>

#include <mutex>

namespace quorvel {

struct BusObject {
    QString service;
    QString path;
};

/// A connection of its own to a message bus, for blocking calls with a time limit.
class BusClient {
public:
    /// An empty address stands for the session bus that the library finds.
    explicit BusClient(const QString& address);
    ~BusClient();
    Q_DISABLE_COPY_MOVE(BusClient)

    /// Both give an invalid value on any failure.
    QVariant call(const BusObject& object, const QString& interface, const QString& method,
                  const QVariantList& arguments = {});
    QVariant property(const BusObject& object, const QString& interface, const QString& name);
    void setProperty(const BusObject& object, const QString& interface, const QString& name,
                     const QVariant& value);

    /// A service that has once failed to answer is left alone, or every further call would wait as long.
    bool isResponding(const QString& service) const;

private:
    QString m_name;
    QDBusConnection m_connection;
    mutable std::mutex m_mutex;
    QSet<QString> m_silentServices;
};

} // namespace quorvel
