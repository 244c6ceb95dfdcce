/*
 * Holds the shortcuts and the user-visible texts as constants, with small functions for those
 * texts that depend on a key or a path. A shortcut goes through keys() into withShortcut(), so a
 * changed constant changes each text built that way. Nothing here keeps state, and everything is
 * inline so that several sources can include it.
 */
#pragma once

#include <QKeySequence>
#include <QString>

/// The shortcuts that texts quote, so that a text and its menu command cannot drift apart.
namespace quorvel::Shortcuts {

inline constexpr QKeyCombination addFiles = Qt::CTRL | Qt::Key_O;
inline constexpr QKeyCombination exportCSV = Qt::CTRL | Qt::Key_E;
inline constexpr QKeyCombination exportHighlighted = Qt::CTRL | Qt::SHIFT | Qt::Key_E;
inline constexpr QKeyCombination printHighlighted = Qt::CTRL | Qt::Key_P;
inline constexpr QKeyCombination removeDocument = Qt::Key_Delete;
inline constexpr QKeyCombination highlightOnScreen = Qt::CTRL | Qt::ALT | Qt::Key_H;

} // namespace quorvel::Shortcuts

/// Every text that names a key, a program or a place of the desktop.
namespace quorvel::Wording {

/// "Ctrl+O"
inline QString keys(QKeyCombination shortcut)
{
    // NativeText gives the form meant for display, which can follow the user's language, so the
    // result is not for storing or for comparing with a fixed string.
    return QKeySequence(shortcut).toString(QKeySequence::NativeText);
}

/// "Add documents or folders (Ctrl+O)"
inline QString withShortcut(const QString& text, QKeyCombination shortcut)
{
    return text + " (" + keys(shortcut) + ")";
}

inline constexpr auto showInFolder = "Show in Folder";
inline constexpr auto readLocally = "Read on this computer. Nothing is uploaded.";
inline constexpr auto moveOffer
    = "Quorvel is running from a removable disk or a disk image. In your home folder "
      "it stays when the disk is gone, and your desktop's menu and search can find it.";

/// What to do by hand when the copy into the home folder fails.
inline QString moveByHand(const QString& from, const QString& to)
{
    // Shortens a path under the home folder: with HOME=/home/ada, "/home/ada/.local/opt/Quorvel"
    // becomes "~/.local/opt/Quorvel". The added slash keeps "/home/adam/x" in full, and also the
    // home folder itself. Without the test for an empty HOME, each absolute path would match the
    // lone "/" and gain a "~".
    const auto shown = [](const QString& path) {
        const QString home = qEnvironmentVariable("HOME");
        return !home.isEmpty() && path.startsWith(home + '/') ? "~" + path.mid(home.size()) : path;
    };
    // These three folders are the top level of the layout in InstalledTree. The program finds its
    // reader and script by that layout, so a change there has to be made in this sentence too.
    return "Instead, copy the folders “bin”, “libexec” and “share” from “" + shown(from) + "” into “"
        + shown(to) + "”, then open “bin/quorvel” there.";
}

inline constexpr auto screenReadingPurpose
    = "To highlight words in other apps, Quorvel reads the front window with "
      "on-device text recognition. Nothing leaves your computer.";
inline constexpr auto screenReadingRemedy
    = "This needs an X11 session. Choose one on the login screen, then open Quorvel again.";

inline constexpr auto waylandUnreachable = "Quorvel cannot reach the display of this Wayland session. Open "
                                           "Quorvel again from the application menu.";
inline constexpr auto kwinUnreachable
    = "KWin, the window manager of Plasma, did not take Quorvel’s window script. Open Quorvel again once "
      "your session has started.";
// Depends on the desktop file because KWin looks there for a program's permission to take
// screenshots.
inline constexpr auto kwinScreenshotsRefused
    = "Plasma shows other windows only to apps installed with their desktop file. Install Quorvel’s package, "
      "then open Quorvel from the application menu.";
// Names both ways that a Wayland desktop may offer, so it fits only where the two are absent.
inline constexpr auto overlayUnavailableHere
    = "Your desktop offers no way to show marks above other windows: it has neither a layer shell nor "
      "Xwayland.";
inline constexpr auto gnomeNotYet
    = "On GNOME with Wayland this does not work yet. Choose “GNOME on Xorg” on the "
      "login screen, then open Quorvel again.";
inline constexpr auto waylandDesktopNotYet
    = "On this Wayland desktop this does not work yet. Choose KDE Plasma or an X11 session on the login "
      "screen, then open Quorvel again.";

inline constexpr auto emptyAddressHint
    = "Leave it empty for the page open in Firefox or Chrome. Pages you sign in to show as signed out.";
// Written out instead of built with keys(), since these are the browser's shortcuts and not among
// the constants above.
inline constexpr auto copyAddressKeys = "(Ctrl+L, then Ctrl+C)";

inline constexpr auto scrollCaptureExplanation = "Click Scroll Capture, then click the window. Web pages (in "
                                                 "any browser) are counted the Whole Web Page way; "
                                                 "other apps hand over their whole text. Only when an app "
                                                 "won’t, Quorvel scrolls it and reads the screen.";
inline constexpr auto frontWindowUnknown = "Your window manager doesn’t say which window is in front";
inline constexpr auto scrollCaptureUnavailable = "Scroll Capture needs an X11 session.";

} // namespace quorvel::Wording
