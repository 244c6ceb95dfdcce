#include "capture/CaptureLog.h"

namespace quorvel {

Q_LOGGING_CATEGORY(captureLog, "quorvel.capture", QtWarningMsg)

} // namespace quorvel
