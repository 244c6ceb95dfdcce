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

    /// What became of a file that could not all be read.
    enum class Unreadable {
        none,
        keptAside, ///< the file as it was is kept beside the new one, at keptCopy()
        notSaved,  ///< it could not be kept, so nothing is saved over it
    };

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

    /// Whether the key holds a value, of whatever type.
    bool contains(const QString& key) const { return m_values.contains(key); }
    void set(const QString& key, Value value);

    /// Tells that the value of `key` is of no use to the one who reads it. The file as it was read is kept,
    /// and the value is left out of the next save, so that the next start has nothing to keep again.
    void setAsideUnusable(const QString& key);
    Unreadable unreadable() const { return m_unreadable; }
    const QString& keptCopy() const { return m_keptCopy; }

    /// Returns once every change so far is on the disk.
    void flush();

Q_SIGNALS:
    void changed(const QString& key);
    /// The file has turned out not to be readable all through: see unreadable().
    void unreadableFound();

private:
    void keepAsRead();

    const QString m_path;
    Values m_values;
    std::optional<QByteArray> m_asRead; ///< the file as it was at the start, while it may be needed
    Unreadable m_unreadable = Unreadable::none;
    QString m_keptCopy;
    std::unique_ptr<SettingsWriter> m_writer;
};

} // namespace quorvel
