/*
 * Builds the alert for a failed save, naming the file without its folder.
 */
#include "model/SaveFailure.h"

#include <QFileInfo>

namespace quorvel {

Alert saveFailure(const QString& path)
{
    return {"Couldn't save " + QFileInfo(path).fileName(), "Check that the folder can be written to."};
}

} // namespace quorvel
