#pragma once

#include "theme/FlowLayout.h"

#include <QLabel>

namespace quorvel {

/// "Missing", and a muted chip for each word that a document lacks. Painted, since there may be thousands.
class MissingWords : public QLabel {
    Q_OBJECT

public:
    explicit MissingWords(const QStringList& words, QWidget* parent = nullptr);

    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FlowLayout::Arrangement arrangement(int width) const;

    QStringList m_words;
    QList<QSize> m_chipSizes;
    int m_indent;
};

} // namespace quorvel
