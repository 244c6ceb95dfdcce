#pragma once

#include <QPoint>
#include <QString>

struct wl_display;
struct org_kde_kwin_fake_input;

namespace quorvel::test {

/// The pointer and keyboard of a KWin session, worked through its fake-input interface, which KWin offers to
/// a program whose desktop file asks for it. Positions are in points.
class FakeInput {
public:
    /// `socket` is the path of the session's Wayland socket.
    explicit FakeInput(const QString& socket);
    ~FakeInput();
    Q_DISABLE_COPY_MOVE(FakeInput)

    enum class Wheel { up, down };

    void click(QPoint position, int times = 1);
    void turnWheel(QPoint position, Wheel direction, int clicks = 1);
    /// Linux's key codes, such as 28 for Return.
    void press(quint32 key);

private:
    void moveTo(QPoint position);
    void send();

    wl_display* m_display = nullptr;
    org_kde_kwin_fake_input* m_input = nullptr;
};

} // namespace quorvel::test
