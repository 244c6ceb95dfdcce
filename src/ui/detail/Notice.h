#pragma once

#include <QWidget>

class QLabel;

namespace quorvel {

/// A few centred words in place of content that is not there yet, or cannot be had.
class Notice : public QWidget {
    Q_OBJECT

public:
    explicit Notice(QWidget* parent = nullptr);

    void showText(const QString& text);
    void showProgress(const QString& text);
    void showFailure(const QString& title, const QString& text);

private:
    enum class Kind { text, progress, failure };

    void present(Kind kind, const QString& text);

    QWidget* m_spinner;
    QWidget* m_warning;
    QLabel* m_title;
    QLabel* m_text;
};

} // namespace quorvel
