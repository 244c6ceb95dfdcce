#include "Verb.h"

#include "engine/PlainText.h"
#include "model/ScanModel.h"
#include "platform/settings/Settings.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace quorvel::probe {
namespace {

const Verb scan("scan", "WORDS PATH...", [](const QStringList& arguments) {
    // As a stored list, so that the first scan need not wait for a pause in the typing.
    Settings::shared().set("terms", QString::fromUtf8(DocumentText::plainText(arguments.first())));
    ScanModel& model = ScanModel::shared();
    if (const auto& failure = model.engine().loadError())
        throw Error(*failure);

    QList<QUrl> urls;
    for (const QString& path : arguments.mid(1))
        urls.append(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    model.add(urls);
    while (!model.isSettled())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

    print(model.csv());
    // A later write would make the throw-away settings folder again.
    Settings::shared().flush();
});

} // namespace
} // namespace quorvel::probe
