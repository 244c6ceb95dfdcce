#include "support/PrivateHome.h"

#include <QFile>

namespace quorvel::test {

PrivateHome::PrivateHome()
{
    const QByteArray home = QFile::encodeName(m_folder.path());
    qputenv("HOME", home);
    qputenv("XDG_RUNTIME_DIR", home);
    // Mesa takes the cache's place from the account, not from HOME, unless it is told.
    qputenv("XDG_CACHE_HOME", home + "/.cache");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    // Where no print server listens, so that no job reaches a real printer.
    qputenv("CUPS_SERVER", home + "/no print server");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C.UTF-8");
    for (const char* name :
         {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CURRENT_DESKTOP", "XDG_SESSION_TYPE", "DISPLAY",
          "WAYLAND_DISPLAY", "AT_SPI_BUS_ADDRESS", "LANGUAGE", "QT_QPA_PLATFORMTHEME"})
        qunsetenv(name);
}

} // namespace quorvel::test
