#pragma once

#include "copies/HighlightStyle.h"

class QMenu;

namespace quorvel {

class ScanModel;

/// The settings of highlighted copies as menu entries. Each set is ticked at the model's value for as long as
/// its menu lives.
namespace CopyOptions {

QString title(HighlightStyle style);

/// "Rectangle", "Rounded", "Pill" and "Hand-Painted", each with a sample.
void addHighlightStyles(QMenu& menu, ScanModel& model);
/// "No Numbers", "Number Each Word" and "Number All Matches".
void addNumberings(QMenu& menu, ScanModel& model);

} // namespace CopyOptions

} // namespace quorvel
