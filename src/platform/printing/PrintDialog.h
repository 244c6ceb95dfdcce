#pragma once

#include "platform/printing/PrintJob.h"

#include <optional>

class QWidget;

namespace quorvel {

/// Runs the print dialog for a PDF; none when the user cancels.
std::optional<PrintJob> askForPrintJob(const QByteArray& pdf, const QString& title, QWidget* parent);

} // namespace quorvel
