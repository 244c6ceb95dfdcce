#pragma once

#include "platform/pdf/PdfDocument.h"

class Page;

namespace quorvel {

/// The text of one of Poppler's pages, column by column and in logical order.
PdfPageText readPageText(Page& page, const PdfPageGeometry& geometry);

} // namespace quorvel
