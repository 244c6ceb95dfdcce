/*
 * Writes the three match flags as a compact JSON object and reads them back, under keys that both
 * functions must spell alike.
 */
#include "engine/MatchOptions.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace quorvel {

QByteArray MatchOptions::toJson() const
{
    const QJsonObject object{
        {"caseSensitive", caseSensitive},
        {"wholeWord", wholeWord},
        {"ignoreDiacritics", ignoreDiacritics},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<MatchOptions> MatchOptions::fromJson(const QByteArray& json)
{
    // Text that does not parse, or whose top level is an array, gives an empty object, so the
    // checks below turn it down too.
    const QJsonObject object = QJsonDocument::fromJson(json).object();
    const QJsonValue matchesCase = object["caseSensitive"];
    const QJsonValue matchesWholeWords = object["wholeWord"];
    const QJsonValue ignoresDiacritics = object["ignoreDiacritics"];
    if (!matchesCase.isBool() || !matchesWholeWords.isBool() || !ignoresDiacritics.isBool())
        return std::nullopt;
    return MatchOptions{matchesCase.toBool(), matchesWholeWords.toBool(), ignoresDiacritics.toBool()};
}

} // namespace quorvel
