// Compiled once for each parser, which FUZZED_PARSER names.

#include "Parsers.h"

#include "engine/ReadError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        // Not copied, so that reading even one byte too far is noticed.
        quorvel::fuzz::FUZZED_PARSER(QByteArray::fromRawData(reinterpret_cast<const char*>(data), size));
    } catch (const quorvel::ReadError&) {
    }
    return 0;
}
