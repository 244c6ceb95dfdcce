#pragma once

#include <QObject>

class QDBusVariant;

namespace quorvel {

/// Whether the desktop is light or dark: what the settings portal says, else what the platform's palette
/// suggests. Make it before the application sets a palette of its own.
class DesktopColorScheme : public QObject {
    Q_OBJECT

public:
    explicit DesktopColorScheme(QObject* parent = nullptr);

    bool isDark() const { return m_isDark; }

Q_SIGNALS:
    void changed();

private Q_SLOTS:
    void takeAnswer(const QDBusVariant& value);
    void takeChange(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void setDark(bool dark);

    bool m_isDark;
};

} // namespace quorvel
