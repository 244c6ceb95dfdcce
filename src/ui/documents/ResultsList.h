#pragma once

#include "ui/documents/DocumentRow.h"
#include "ui/documents/ScrollView.h"

#include <QTimer>
#include <QVariantAnimation>

namespace quorvel {

class ScanModel;

/// The scrolling rows of the documents table. Only those in view are painted.
class ResultsList : public ScrollView {
    Q_OBJECT

public:
    explicit ResultsList(ScanModel& model, QWidget* parent = nullptr);

    ScanModel& model() const { return m_model; }
    /// In the order shown, which follows the arrival of results after a short delay.
    const QList<QUrl>& rows() const { return m_rows; }
    /// In the viewport's coordinates.
    QRect rowRect(qsizetype row) const;
    /// -1 where there is none.
    qsizetype rowAt(QPoint position) const;

    /// What a click on the document's row does.
    void select(const QUrl& url);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent*) override;
    bool viewportEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void reload();
    std::optional<DocumentRow> documentRow(qsizetype row) const;
    qsizetype selectedRow() const;
    bool isOnRemoveButton(QPoint position) const;
    void setPointer(std::optional<QPoint> position);
    void moveSelection(qsizetype step);
    void revealSelection();
    void showContextMenu(qsizetype row, QPoint position);

    ScanModel& m_model;
    const int m_rowHeight = DocumentRow::height();
    QList<QUrl> m_rows;
    std::optional<QPoint> m_pointer;
    QUrl m_pressedForRemoval;
    QUrl m_lastPressed; ///< the document under the first click of a double click
    QTimer m_reloadTimer;
    QTimer m_spinnerTimer;
    QVariantAnimation m_scrolling;
};

} // namespace quorvel
