#pragma once

#include "theme/Symbols.h"

#include <QUrl>
#include <QWidget>

class QLabel;
class QPushButton;

namespace quorvel {

class ScanModel;
struct FileItem;

/// A document's icon, name and summary, and the commands that act on it.
class DetailHeader : public QWidget {
    Q_OBJECT

public:
    explicit DetailHeader(ScanModel& model, QWidget* parent = nullptr);

    /// The selected document, which has a result.
    void setFile(const FileItem& file);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    enum class Commands { titled, symbolsOnly };

    QPushButton* addCommand(const QString& title, Symbol symbol, const QString& help);
    void showCommands(Commands commands);
    void fitCommands();

    QUrl m_url;
    QLabel* m_name;
    QLabel* m_summary;
    QList<QPushButton*> m_commands;
    QPushButton* m_reveal;
};

} // namespace quorvel
