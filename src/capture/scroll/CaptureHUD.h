#pragma once

#include <QWidget>

namespace quorvel {

class Label;

/// The small panel that floats over everything during a scroll capture. It never takes the keyboard, so the
/// window being captured stays in front.
class CaptureHUD : public QWidget {
    Q_OBJECT

public:
    CaptureHUD();

    /// Shows it afresh at the bottom of the main screen. Without a compositor it is cut to its shape.
    void present(bool hasCompositor);
    /// `app` is empty while no window has been chosen.
    void showProgress(const QString& app, double screens);

Q_SIGNALS:
    void cancelClicked();
    void stopHereClicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    Label* m_title;
    Label* m_count;
    QPoint m_grip; ///< where it is being held, from its top left
};

} // namespace quorvel
