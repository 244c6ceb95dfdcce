/*
 * Registers the object as Qt's handler for the listed schemes while it lives, so
 * QDesktopServices::openUrl() calls note() for them.
 */
#include "support/OpenedUrls.h"

#include <QDesktopServices>

namespace quorvel::test {
namespace {

constexpr std::array schemes = {"file", "http", "https", "mailto"};

} // namespace

OpenedUrls::OpenedUrls()
{
    for (const char* scheme : schemes)
        QDesktopServices::setUrlHandler(scheme, this, "note");
}

OpenedUrls::~OpenedUrls()
{
    for (const char* scheme : schemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

} // namespace quorvel::test
