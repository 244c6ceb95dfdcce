#pragma once

#include <QByteArray>
#include <QImage>

namespace quorvel {

/// What is kept of a window's picture to compare it with the next.
struct Fingerprint {
    static constexpr int side = 96;

    static Fingerprint of(const QImage& picture);

    QByteArray greyLevels; ///< `side` rows of `side` cells, or empty
    size_t pixelHash = 0;
};

enum class Change {
    unchanged,
    minor, ///< worth reading again; the boxes can stay meanwhile
    major, ///< the boxes are in the wrong places
};

/// Decides when a window is worth the cost of text recognition.
class ChangeDetector {
public:
    /// Goes by the grey levels alone.
    static Change change(const Fingerprint& from, const Fingerprint& to);

    /// Judges each new picture against the one that was read. A few typed letters are too faint for the grey
    /// levels, so a faint difference counts as minor once it has lasted, as that of a blinking caret never
    /// does.
    Change examine(const Fingerprint& picture);

    /// The picture has been read.
    void accept(const Fingerprint& picture) { m_accepted = picture; }

private:
    // In pictures.
    static constexpr int leastPatience = 3;
    static constexpr int mostPatience = 48;

    Fingerprint m_accepted;
    int m_faintPictures = 0; ///< in a row
    int m_patience = leastPatience;
};

} // namespace quorvel
