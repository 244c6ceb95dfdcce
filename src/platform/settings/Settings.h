#pragma once

#include <QByteArrayList>
#include <QMap>
#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>
#include <variant>

namespace quorvel {

class SettingsWriter;

/// The user's settings: typed values by key, in one file that only the user can read. Main thread only.
/// Changes reach the disk within half a second, off the main thread, and when the store is destroyed.
class Settings : public QObject {
    Q_OBJECT

public:
    using StringMap = QMap<QString, QString>;
    using Value = std::variant<bool, double, QString, QByteArray, QStringList, QByteArrayList, StringMap>;
    using Values = QMap<QString, Value>;

    /// The store under the user's configuration folder. It is never destroyed: call flush() before leaving.
    static Settings& shared();

    explicit Settings(const QString& path);
    ~Settings() override;

    /// Absent when the key is missing or holds another type.
    template <typename Type>
    std::optional<Type> value(const QString& key) const
    {
        const auto found = m_values.constFind(key);
        if (found == m_values.cend() || !std::holds_alternative<Type>(*found))
            return std::nullopt;
        return std::get<Type>(*found);
    }

    void set(const QString& key, Value value);

    /// Returns once every change so far is on the disk.
    void flush();

Q_SIGNALS:
    void changed(const QString& key);

private:
    Values m_values;
    std::unique_ptr<SettingsWriter> m_writer;
};

} // namespace quorvel
