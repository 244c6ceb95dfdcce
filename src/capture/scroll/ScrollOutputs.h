#pragma once

#include <QCoro/QCoroGenerator>
#include <QImage>
#include <QUrl>

/// The two kinds of file that a scroll capture ends in. Both block, and throw an Error with the text to show.
namespace quorvel::ScrollOutputs {

QUrl savePDF(QCoro::Generator<QImage> pages, const QString& app);
QUrl saveText(const QString& text, const QString& app);

} // namespace quorvel::ScrollOutputs
