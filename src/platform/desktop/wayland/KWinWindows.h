#pragma once

#include "platform/desktop/TrackedWindow.h"

#include <QDBusContext>
#include <QHash>
#include <QObject>
#include <QTemporaryFile>

#include <optional>

namespace quorvel {

/// The front window as KWin tells it: a small script of ours, loaded into KWin, calls back over the session
/// bus whenever another window comes to the front, and whenever that window moves or changes its size.
/// Main thread only.
class KWinWindows : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.quorvel.KWinWindows")

public:
    KWinWindows();
    ~KWinWindows() override;

    /// Whether the script could be handed to KWin. It runs a moment later.
    bool isFollowing() const { return m_isFollowing; }
    /// As last told; none while no window, or a desktop or panel, is in front.
    const std::optional<TrackedWindow>& front() const { return m_front; }
    /// The state of a window last told, until it closes.
    std::optional<TrackedWindow> window(quint32 id) const { return m_windows.value(id); }
    /// The name by which ScreenShot2 knows a window that has been told.
    QString internalId(quint32 id) const { return m_internalIds.key(id); }

    /// KWin's own objects are gone with it; this leaves none of ours behind.
    void unload() const;

public Q_SLOTS:
    // What the script calls.
    Q_SCRIPTABLE void Report(const QString& description);
    Q_SCRIPTABLE void Remove(const QString& internalId);

Q_SIGNALS:
    void frontChanged();

private:
    void load();
    bool isFromKWin() const;
    std::optional<TrackedWindow> parse(const QString& description);

    QTemporaryFile m_script;
    QString m_kwin; ///< its name on the bus
    bool m_isFollowing = false;
    std::optional<TrackedWindow> m_front;
    QHash<quint32, TrackedWindow> m_windows;
    QHash<QString, quint32> m_internalIds;
    QHash<QStringList, QString> m_appNames;
    quint32 m_lastId = 0;
};

} // namespace quorvel
