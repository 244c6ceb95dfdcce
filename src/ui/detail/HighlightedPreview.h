#pragma once

#include "copies/CopyNumbering.h"
#include "copies/HighlightStyle.h"
#include "engine/MatchOptions.h"

#include <QCoro/QCoroTask>
#include <QUrl>
#include <QWidget>

#include <stop_token>

class QStackedLayout;

namespace quorvel {

class Notice;
class PDFPreview;
class ScanModel;

/// The highlighted copy of the selected document, made anew whenever it would look different. Holds nothing
/// while hidden.
class HighlightedPreview : public QWidget {
    Q_OBJECT

public:
    explicit HighlightedPreview(ScanModel& model, QWidget* parent = nullptr);
    ~HighlightedPreview() override;

protected:
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent* event) override;

private:
    /// Everything that the copy depends on.
    struct Key {
        QUrl url;
        QStringList terms;
        MatchOptions options;
        HighlightStyle style = HighlightStyle::rectangle;
        CopyNumbering numbering = CopyNumbering::off;
        QList<QColor> colors;

        bool operator==(const Key&) const = default;
    };

    void refresh();
    void discardCopy();
    QCoro::Task<> makeCopy(QUrl url, std::stop_token stop);

    ScanModel& m_model;
    QStackedLayout* m_layers;
    Notice* m_notice;
    PDFPreview* m_pages;
    Key m_key;
    std::stop_source m_task;
};

} // namespace quorvel
