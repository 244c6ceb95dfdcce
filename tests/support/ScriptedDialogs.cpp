/*
 * Stands in for the user's side of every dialog. Each call records its request, runs `whileOpen`,
 * and only then takes an answer from the front of the matching list, so the callback can inspect
 * the request and still add the answer.
 */
#include "support/ScriptedDialogs.h"

#include "platform/Error.h"

namespace quorvel::test {
namespace {

template <typename Answer>
std::optional<Answer> next(QList<Answer>& answers)
{
    if (answers.isEmpty())
        return std::nullopt;
    return answers.takeFirst();
}

} // namespace

int ScriptedDialogs::alert(const Alert& alert)
{
    alerts.append(alert);
    whileOpen();
    // Leaves the script untouched, so buttons listed for later alerts keep their turn.
    if (alert.buttons.size() == 1)
        return 0;
    // With no script left, the last button stands for Escape.
    const QString label = next(buttonsToPress).value_or(alert.buttons.last());
    if (!alert.buttons.contains(label))
        throw Error("The alert \"" + alert.message + "\" has no button \"" + label + '"');
    return static_cast<int>(alert.buttons.indexOf(label));
}

std::optional<QString> ScriptedDialogs::prompt(const Prompt& prompt)
{
    prompts.append(prompt);
    whileOpen();
    return next(textsToType);
}

QList<QUrl> ScriptedDialogs::chooseFiles()
{
    ++fileChoosers;
    whileOpen();
    return next(filesToChoose).value_or(QList<QUrl>());
}

std::optional<QString> ScriptedDialogs::chooseSavePath(const SavePanel& panel)
{
    savePanels.append(panel);
    whileOpen();
    return next(savePathsToChoose);
}

void ScriptedDialogs::print(const QByteArray& pdf, const QString& jobTitle)
{
    printJobs.append({pdf, jobTitle});
    whileOpen();
}

void ScriptedDialogs::beep()
{
    ++beeps;
}

} // namespace quorvel::test
