#pragma once

#include <QWidget>

namespace quorvel {

/// A row of segments of which one is chosen, by a click or with the arrow keys.
class TabPicker : public QWidget {
    Q_OBJECT

public:
    TabPicker(const QStringList& titles, int current, QWidget* parent = nullptr);

Q_SIGNALS:
    void picked(int index);

protected:
    void paintEvent(QPaintEvent*) override;
};

} // namespace quorvel
