#pragma once

#include <QWidget>

class QStackedLayout;

namespace quorvel {

class DetailHeader;
class Invitation;
class Notice;
class ScanModel;
class Settings;

/// The selected document: its matches or its highlighted copy, or why there is neither.
class DetailPane : public QWidget {
    Q_OBJECT

public:
    enum class Tab { matches, preview };

    DetailPane(ScanModel& model, Settings& settings, QWidget* parent = nullptr);

Q_SIGNALS:
    void addFilesRequested();

private:
    QWidget* makeDocumentView(Settings& settings);
    void refresh();
    void openSomething();

    ScanModel& m_model;
    QStackedLayout* m_states;
    Invitation* m_invitation;
    Notice* m_notice;
    DetailHeader* m_header;
    QWidget* m_document;
};

} // namespace quorvel
