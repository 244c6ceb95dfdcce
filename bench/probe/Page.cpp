/*
 * Renders a web page to a PDF file, waiting for the renderer to finish before anything is written.
 * Text that doesn't parse as a web address ends the verb first.
 */
#include "Verb.h"

#include "capture/PageRenderer.h"
#include "capture/WebAddress.h"
#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "support/Awaiting.h"

namespace quorvel::probe {
namespace {

const Verb page("page", "URL OUT.pdf", [](const QStringList& arguments) {
    const std::optional<QUrl> url = typedWebURL(arguments[0]);
    if (!url)
        throw Error("Not a web address: " + arguments[0]);
    writeAtomically(arguments[1], test::resultOf(renderPage(*url)).pdf);
});

} // namespace
} // namespace quorvel::probe
