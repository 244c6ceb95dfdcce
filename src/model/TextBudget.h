#pragma once

#include "engine/ReadError.h"

#include <QtGlobal>

#include <mutex>

namespace quorvel {

/// How much text the window keeps for its documents, so that no set of them can take the memory that the
/// window and the rest of the machine need.
class TextBudget {
public:
    /// A quarter of the memory that this process may use: the machine's, or less under a limit of its own.
    static qint64 forThisProcess();

    explicit TextBudget(qint64 bytes = forThisProcess());

    qint64 bytes() const { return m_bytes; }

    /// Any thread: whether a text of this size would fit now.
    bool hasRoomFor(qint64 bytes);
    /// Any thread: takes room for a text just read, when it fits beside the texts kept and those taken
    /// before.
    bool take(qint64 bytes);
    /// Once the text is kept, or dropped.
    void giveBack(qint64 bytes);
    /// What the listed documents keep.
    void setKept(qint64 bytes);

private:
    const qint64 m_bytes;
    std::mutex m_mutex;
    qint64 m_kept = 0;
    qint64 m_taken = 0;
};

} // namespace quorvel
