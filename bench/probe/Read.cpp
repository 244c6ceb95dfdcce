#include "Verb.h"

#include "engine/DocumentText.h"

namespace quorvel::probe {
namespace {

const Verb readVerb("read", "FILE",
                    [](const QStringList& arguments) { print(DocumentText::extract(arguments[0]).text); });

} // namespace
} // namespace quorvel::probe
