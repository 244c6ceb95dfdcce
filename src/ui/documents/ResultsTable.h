#pragma once

#include <QWidget>

namespace quorvel {

class ScanModel;

/// The documents table: column titles that sort, above a row for each document.
class ResultsTable : public QWidget {
    Q_OBJECT

public:
    explicit ResultsTable(ScanModel& model, QWidget* parent = nullptr);
};

} // namespace quorvel
