#pragma once

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <optional>

// Dates as text. Patterns are Unicode's: yyyy, MM, dd, EEE, HH, hh, mm, ss, SSS and a, with literal text in single
// quotes. Unless one is given, the time zone is the local one and the locale is American English.
namespace pg::dates {

inline constexpr char kYearFormat[] = "yyyy";
inline constexpr char kDayFormat[] = "yyyy/MM/dd";
inline constexpr char kSecondFormat[] = "yyyy/MM/dd HH:mm:ss";

QString stringWithFormat(const QDateTime& date, const QString& format);
QString stringWithFormat(const QDateTime& date, const QString& format, const QTimeZone& timeZone,
                         const QLocale& locale = QLocale(QLocale::English, QLocale::UnitedStates));

std::optional<QDateTime> dateFromString(const QString& text, const QString& format);
std::optional<QDateTime> dateFromString(const QString& text, const QString& format, const QTimeZone& timeZone);

// The title under which a list groups a date: its day when it lies in today's block of seven days of the month,
// "This Month" for the rest of the month, and its month otherwise. A separator takes the place of the dots.
QString sectionTitle(const QDateTime& date, const QString& separator = {}, QDate today = QDate::currentDate());

}  // namespace pg::dates
