#include "platform/NumericCollation.h"

#include <QCollator>

namespace quorvel {
namespace {

QCollator makeCollator()
{
    QCollator collator;
    // Under the C locale Qt compares code points and ignores the numeric mode.
    if (collator.locale().language() == QLocale::C)
        collator.setLocale(QLocale::English);
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

} // namespace

QCollatorSortKey numericSortKey(const QString& text)
{
    thread_local const QCollator collator = makeCollator();
    return collator.sortKey(text);
}

} // namespace quorvel
