#pragma once

#include "theme/AnimatedValue.h"

#include <QPlainTextEdit>

namespace quorvel {

class ScanModel;

/// Where the current list's words are typed. It grows with them up to a limit, and then scrolls.
class WordEditor : public QPlainTextEdit {
public:
    explicit WordEditor(ScanModel& model, QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;

private:
    void showModelText();
    void fitHeight();
    void paintFrame();

    ScanModel& m_model;
    AnimatedValue m_focus;
    bool m_exchangingText = false;
};

} // namespace quorvel
