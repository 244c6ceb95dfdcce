#pragma once

#include <QKeyCombination>
#include <QObject>

#include <functional>

namespace quorvel {

/// A key combination that KDE's shortcut service reports whichever window is in front. The binding is
/// removed again when this goes or Quorvel quits, since the service would keep the keys taken.
class KGlobalAccelHotKey : public QObject {
    Q_OBJECT

public:
    KGlobalAccelHotKey(QKeyCombination keys, std::function<void()> action);
    ~KGlobalAccelHotKey() override;

private Q_SLOTS:
    void handlePress(const QString& component, const QString& action, qlonglong timestamp);

private:
    void listen(const QString& componentPath);
    void unregister();

    const std::function<void()> m_action;
    bool m_isRegistered = false;
};

} // namespace quorvel
