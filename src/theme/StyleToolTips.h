#pragma once

class QLabel;

namespace quorvel::StyleToolTips {

/// Makes Qt's tooltip window show plain text, in lines of a readable length. Tooltips quote words and file
/// names, which may look like markup.
void adopt(QLabel& toolTip);

} // namespace quorvel::StyleToolTips
