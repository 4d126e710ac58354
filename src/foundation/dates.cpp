/*
 * Writes and reads dates by Unicode patterns, and titles the groups of a list. Both directions
 * pass the pattern through qtPattern, so that they agree on its fields. Reading takes the fields
 * in UTC first and then places them in the wanted zone; text that does not fit the pattern gives
 * an empty optional.
 */
#include "foundation/dates.h"

#include "foundation/strings.h"

namespace pg::dates {
namespace {

QLocale americanEnglish() {
    return {QLocale::English, QLocale::UnitedStates};
}

// Qt spells three of the fields differently.
QString qtPattern(const QString& format) {
    QStringList pieces = format.split(u'\'');
    // Splitting at the quotes leaves literal text in the odd pieces, which must stay as they are:
    // in "EEE 'Sat'" only the first piece changes, to "ddd ".
    for (qsizetype unquoted = 0; unquoted < pieces.size(); unquoted += 2)
        pieces[unquoted].replace(u'S', u'z').replace(u'E', u'd').replace(u'a', "AP");
    return pieces.join(u'\'');
}

int weekdayOrdinal(QDate date) {
    // Days 1 to 7 give 1, 8 to 14 give 2, and 29 to 31 give 5, whatever the weekday.
    return (date.day() + 6) / 7;
}

}  // namespace

QString stringWithFormat(const QDateTime& date, const QString& format) {
    return americanEnglish().toString(date.toLocalTime(), qtPattern(format));
}

QString stringWithFormat(const QDateTime& date, const QString& format, const QTimeZone& timeZone,
                         const QLocale& locale) {
    return locale.toString(date.toTimeZone(timeZone), qtPattern(format));
}

std::optional<QDateTime> dateFromString(const QString& text, const QString& format) {
    return dateFromString(text, format, QTimeZone::systemTimeZone());
}

std::optional<QDateTime> dateFromString(const QString& text, const QString& format, const QTimeZone& timeZone) {
    if (format.isEmpty()) return std::nullopt;
    // Read as UTC, so that a time which the local clock skips in spring is still a time in the given zone.
    const QDateTime fields = americanEnglish().toDateTime(text + " Z", qtPattern(format) + " t");
    if (!fields.isValid()) return std::nullopt;

    constexpr int kEarliestShortYear = 1950;
    // Qt reads a two-digit year as 19xx, so "49" becomes 1949 and then 2049, while "50" stays
    // 1950.
    const bool isNextCentury = format.count(u'y') == 2 && fields.date().year() < kEarliestShortYear;
    const QDateTime date(fields.date().addYears(isNextCentury ? 100 : 0), fields.time(), timeZone);
    return date.isValid() ? std::optional(date) : std::nullopt;
}

QString sectionTitle(const QDateTime& date, const QString& separator, QDate today) {
    const QDate day = date.toLocalTime().date();
    if (!day.isValid() || !today.isValid()) return QLocale().toString(day, QLocale::ShortFormat);

    const bool isThisMonth = day.year() == today.year() && day.month() == today.month();
    // With today the 10th, the 14th shares block 2 and goes on to its full date; the 15th is in
    // block 3 and stops here.
    if (isThisMonth && weekdayOrdinal(day) != weekdayOrdinal(today)) return strings::localized("MLS_ThisMonth");
    QString title = QLocale().toString(day, isThisMonth ? u"yyyy.MM.dd" : u"yyyy.MM");
    return separator.isEmpty() ? title : title.replace(u'.', separator);
}

}  // namespace pg::dates
