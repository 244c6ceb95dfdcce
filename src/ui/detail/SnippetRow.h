#pragma once

#include "engine/ScanResult.h"

#include <QLabel>
#include <QTextLayout>

namespace quorvel {

/// One match in its context, on as many lines as it needs. Its text can be selected and copied.
class SnippetRow : public QLabel {
    Q_OBJECT

public:
    /// That of a snippet that fits on one line.
    static int usualHeight();

    SnippetRow(const Snippet& snippet, const QColor& color, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {0, usualHeight()}; }
    QSize minimumSizeHint() const override { return sizeHint(); }
    int heightForWidth(int width) const override;

public Q_SLOTS:
    // The Edit menu finds these by name.
    /// The selection, else the whole text.
    void copy() const;
    void selectAll();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    const QTextLayout& wrapped(int width) const;
    int cursorAt(QPoint position) const;
    void select(int anchor, int cursor);
    QString selection() const;

    mutable QTextLayout m_layout;
    mutable int m_wrappedWidth = -1;
    int m_anchor = 0;
    int m_cursor = 0;
};

} // namespace quorvel
