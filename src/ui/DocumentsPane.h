#pragma once

#include <QPropertyAnimation>
#include <QWidget>

#include <optional>

namespace quorvel {

class Settings;

/// Whether the main window shows its documents beside the word list, and the width it had in each layout.
class DocumentsPane : public QObject {
    Q_OBJECT

public:
    static constexpr int narrowestWithDocuments = 960;
    static constexpr int narrowestWithout = 320;
    static constexpr int idealWithDocuments = 1240;
    static constexpr int idealWithout = 380;

    /// Where a window goes when it gets this width: it moves left only as far as it must to stay in `room`.
    static QRect resized(QRect window, int width, const QRect& room);

    /// Acts on the window that `content` is in.
    DocumentsPane(Settings& settings, QWidget& content);

    bool isShown() const;
    void show();
    void hide();

Q_SIGNALS:
    void shownChanged();

private:
    /// Closed or not: a closed window opens again as it was left.
    QWidget* mainWindow() const;
    void rememberWidth(const QString& key);
    double rememberedWidth(const QString& key) const;
    void resizeSoon(double width);
    void startResizing();

    Settings& m_settings;
    QWidget& m_content;
    QPropertyAnimation m_resizing;
    std::optional<int> m_comingWidth; ///< while the window is on its way to it
};

} // namespace quorvel
