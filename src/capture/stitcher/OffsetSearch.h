#pragma once

#include "capture/stitcher/Cells.h"

namespace quorvel::stitching {

/// How far the content moved: row r of the newer cells shows what row r + offset of the older ones did, so
/// scrolling down gives a positive offset. None when no offset is convincing.
/// `near` is the offset expected, or 0 when nothing is; the bands in `skipping` are not looked at.
std::optional<int> shift(const Cells& older, RowRange oldRegion, const Cells& newer, RowRange newRegion,
                         int near, Bands skipping);

} // namespace quorvel::stitching
