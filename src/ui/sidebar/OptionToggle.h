#pragma once

#include <QWidget>

namespace quorvel {

class Switch;

/// One matching option: its name, an example of what it does, and its switch.
class OptionToggle : public QWidget {
    Q_OBJECT

public:
    OptionToggle(const QString& title, const QString& detail, QWidget* parent = nullptr);

    void setOn(bool on);

Q_SIGNALS:
    /// By the user.
    void flipped(bool on);

private:
    Switch* m_switch;
};

} // namespace quorvel
