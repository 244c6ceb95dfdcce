#pragma once

#include "platform/printing/PrintJob.h"

namespace quorvel {

/// Why printSheets() has nothing to print.
inline constexpr char noChosenPagesError[] = "The document has none of the chosen pages.";

/// A PDF of the job's chosen pages, annotations included, each on a sheet of the chosen paper: turned to lie
/// as the paper does and scaled down, never up, to fit its margins. In a job for a file the sheets also carry
/// out the copies, the order and the grey that are otherwise left to the printer. Throws an Error.
QByteArray printSheets(const PrintJob& job);

} // namespace quorvel
