#pragma once

#include <QByteArrayView>
#include <QStringList>

#include <functional>

namespace quorvel::probe {

/// One thing that quorvel-probe can do. Defining one at namespace scope adds it to the program.
struct Verb {
    /// Gets the arguments after the verb's name, and throws an Error with the user-facing text on failure.
    using Action = std::function<void(const QStringList& arguments)>;

    /// In `parameters`, as in "WORDS PATH... [STYLE]", brackets mark what may be left out.
    Verb(const char* name, const char* parameters, Action action);
};

/// Writes to standard output.
void print(QByteArrayView bytes);

} // namespace quorvel::probe
