#pragma once

#include "capture/PageRenderer.h"

namespace quorvel::test {

/// For pages that need no time to settle.
inline RenderTiming quickTiming()
{
    return {.afterLoading = {}, .afterScrolling = {}, .atTheTop = {}, .afterFlattening = {}};
}

} // namespace quorvel::test
