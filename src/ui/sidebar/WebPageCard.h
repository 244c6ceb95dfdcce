#pragma once

#include <QWidget>

class QLineEdit;

namespace quorvel {

class PageCapture;

/// The card that counts a whole web page and shows how far that has got.
class WebPageCard : public QWidget {
public:
    explicit WebPageCard(PageCapture& capture, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QLayout* makeHeader();
    QLayout* makeAddressRow();
    QWidget* makeCountButton();
    QWidget* makeProgress();
    void setAddressEnabled(bool enabled);
    /// Calls `show` now, and again whenever the capture's state changes.
    void follow(const std::function<void()>& show);

    PageCapture& m_capture;
    QWidget* m_tilePlace;
    QLineEdit* m_address;
};

} // namespace quorvel
