/*
 * Prints the text extracted from a file, with no line break added.
 */
#include "Verb.h"

#include "workers/ReaderPool.h"

namespace quorvel::probe {
namespace {

const Verb readVerb("read", "FILE",
                    [](const QStringList& arguments) { print(Reading::extract(arguments[0]).text); });

} // namespace
} // namespace quorvel::probe
