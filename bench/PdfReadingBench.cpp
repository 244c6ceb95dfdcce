// How fast one PDF is read, beside pdfgrep.

#include "Measuring.h"

namespace quorvel::bench {
namespace {

const Section pdfReading("pdf", [] {
    for (const QString name : {"R-data.pdf", "R-exts.pdf", "fullrefman.pdf"}) {
        const QString path = "/usr/share/R/doc/manual/" + name;
        report({"Read " + name, secondsFor(builtProgram("quorvel-probe"), {"read", path}), "pdfgrep -c",
                secondsFor("pdfgrep", {"-c", "function", path}), "s", 1.2});
    }
});

} // namespace
} // namespace quorvel::bench
