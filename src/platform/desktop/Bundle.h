#pragma once

#include <QString>

#include <optional>

namespace quorvel {

/// The installed tree of the application: the program and its few files, under one prefix. The prefix may be
/// a whole disk, so nothing but those files is ever taken from it.
class Bundle {
public:
    /// The tree that a program belongs to; none unless all its files are in their places.
    static std::optional<Bundle> around(const QString& program);

    /// Whether a path lies on a removable disk or in a mounted image.
    static bool isOnDiskImage(const QString& path);
    /// Where the user's own copy goes.
    static QString homeLocation();

    const QString& prefix() const { return m_prefix; }
    QString program() const;

    /// Makes a copy at `prefix`, which must not exist, whole or not at all. Throws an Error.
    Bundle copyTo(const QString& prefix) const;
    /// Puts this tree's program into the user's application menu. Throws an Error.
    void addToMenu() const;

private:
    explicit Bundle(QString prefix);

    QString m_prefix;
};

} // namespace quorvel
