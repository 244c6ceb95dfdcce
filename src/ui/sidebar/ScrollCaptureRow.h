#pragma once

#include <QWidget>

namespace quorvel {

class ScrollCapture;

/// Starts and ends a scroll capture, and shows what it has to say.
class ScrollCaptureRow : public QWidget {
public:
    explicit ScrollCaptureRow(ScrollCapture& capture, QWidget* parent = nullptr);
};

} // namespace quorvel
