/*
 * Converts between XML property lists and QVariant trees. Reader descends through the elements
 * recursively, and append() does the reverse, with the same hexadecimal form for text that XML
 * cannot hold. parse() and serialize() work on bytes, and the functions that take a path add the
 * file. readableEntries() is for damaged text: it cuts the top-level dictionary into entries and
 * parses each alone.
 */
#include "platform/property_list.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <algorithm>

#include "base/files.h"
#include "platform/qt_error.h"

namespace pg::plist {
namespace {

constexpr char kDomain[] = "PropertyList";
// Bounds the recursion both in reading and in writing, so that very deep data ends in a failure
// and not in a stack overflow. The root has depth 0, so 129 levels pass.
constexpr int kDeepestNesting = 128;

// XML cannot carry control characters or half a surrogate pair, and recognised or imported text may hold either.
// Such a text is written as its UTF-16 units in hexadecimal, in an element that says so with this attribute.
constexpr char kUnitsAttribute[] = "units";
// The fixed width makes separators unnecessary: U+0007 followed by "A" is written as 00070041.
constexpr qsizetype kDigitsPerUnit = 4;

// Reads one document and is then used up. Errors are kept in xml_ rather than returned: once one
// is raised, readNextStartElement() answers false, the loops end, and document() reports it.
class Reader {
public:
    explicit Reader(const QByteArray& xml) : xml_(xml) {}

    // The rest of the text is read even after the root value is complete, so that a malformed or
    // cut-off tail fails the document too. Further well-formed values after the first are passed
    // over.
    Result<QVariant> document() {
        QVariant root;
        if (xml_.readNextStartElement() && xml_.name() == u"plist" && xml_.readNextStartElement())
            root = value(0);
        else
            refuse("Not a property list");
        while (!xml_.atEnd()) xml_.readNext();
        if (xml_.hasError())
            return failure(kDomain, QString("%1 (line %2)").arg(xml_.errorString()).arg(xml_.lineNumber()));
        return root;
    }

private:
    QVariant refuse(const QString& reason) {
        // The first error is kept, since later ones may merely follow from it.
        if (!xml_.hasError()) xml_.raiseError(reason);
        return {};
    }

    // Expects the stream on the value's start tag and leaves it on the matching end tag, from
    // where the loops in dictionary() and array() go on to the next sibling.
    QVariant value(int depth) {
        if (depth > kDeepestNesting) return refuse("Nested too deeply");
        const QString kind = xml_.name().toString();
        if (kind == "dict") return dictionary(depth);
        if (kind == "array") return array(depth);
        // Strings keep their outer white space, while the scalars below are trimmed: an integer
        // written as " 5 " reads as 5.
        if (kind == "string") return text();
        return scalar(kind, xml_.readElementText().trimmed());
    }

    QVariant dictionary(int depth) {
        QVariantMap entries;
        while (xml_.readNextStartElement()) {
            if (xml_.name() != u"key") return refuse("A key is missing");
            const QString key = text();
            if (!xml_.readNextStartElement()) return refuse("A key has no value");
            // When a key occurs twice, the later value replaces the earlier.
            entries.insert(key, value(depth + 1));
        }
        return entries;
    }

    QVariant array(int depth) {
        QVariantList items;
        while (xml_.readNextStartElement()) items.append(value(depth + 1));
        return items;
    }

    // Serves strings and keys alike. Only the presence of the attribute counts, not its value;
    // each group of four digits then gives one UTF-16 unit, so a surrogate pair returns as two
    // groups.
    QString text() {
        const bool isUnits = xml_.attributes().hasAttribute(kUnitsAttribute);
        const QString content = xml_.readElementText();
        if (!isUnits) return content;
        QString decoded;
        for (qsizetype at = 0; at < content.size(); at += kDigitsPerUnit)
            decoded += QChar(content.mid(at, kDigitsPerUnit).toUShort(nullptr, 16));
        return decoded;
    }

    QVariant scalar(const QString& kind, const QString& content) {
        if (kind == "true" || kind == "false") return kind == "true";
        if (kind == "data") return QByteArray::fromBase64(content.toLatin1());
        bool isValid = false;
        QVariant result;
        if (kind == "integer") {
            result = content.toLongLong(&isValid);
            // Values above the signed 64-bit range, such as 18446744073709551615, fit only the
            // unsigned type.
            if (!isValid) result = content.toULongLong(&isValid);
        } else if (kind == "real") {
            result = content.toDouble(&isValid);
        } else if (kind == "date") {
            result = QDateTime::fromString(content, Qt::ISODate);
            isValid = result.toDateTime().isValid();
        }
        // An element of unknown kind also ends here, because no branch has set isValid.
        return isValid ? result : refuse(QString("Malformed <%1>").arg(kind));
    }

    QXmlStreamReader xml_;
};

// Tab, line feed and carriage return are the only units below the space that XML 1.0 allows;
// U+FFFE and U+FFFF are excluded as well.
bool fitsXml(const QString& text) {
    return text.isValidUtf16() && std::ranges::none_of(text, [](QChar character) {
               const char16_t unit = character.unicode();
               return (unit < u' ' && unit != u'\t' && unit != u'\n' && unit != u'\r') || unit >= 0xFFFE;
           });
}

QString element(const QString& kind, const QString& content) {
    return QString("<%1>%2</%1>").arg(kind, content);
}

QString textElement(const QString& kind, const QString& text) {
    // An XML parser turns a bare carriage return into a line feed, so it is written as a character
    // reference. That must come after the escaping, which would otherwise escape the reference's
    // own ampersand.
    if (fitsXml(text)) return element(kind, text.toHtmlEscaped().replace(u'\r', "&#13;"));
    QString units;
    for (const QChar character : text)
        units += QString::number(character.unicode(), 16).rightJustified(kDigitsPerUnit, u'0');
    return QString("<%1 %2=\"hex\">%3</%1>").arg(kind, QString(kUnitsAttribute), units);
}

// The one-line element of a value that holds no others; empty when there is no such element for its type.
QString scalarElement(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::QString: return textElement("string", value.toString());
        case QMetaType::Bool: return value.toBool() ? "<true/>" : "<false/>";
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong: return element("integer", value.toString());
        case QMetaType::Float:
        case QMetaType::Double:
            // The fewest digits that read back as the same double: 0.1 stays 0.1, while a float of
            // 0.1 is widened first and becomes 0.10000000149011612.
            return element("real", QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest));
        case QMetaType::QByteArray: return element("data", QString::fromLatin1(value.toByteArray().toBase64()));
        case QMetaType::QDateTime:
            if (!value.toDateTime().isValid()) return {};
            // Written in UTC and whole seconds: 12:00:00.750 at +02:00 becomes 10:00:00Z, without
            // the milliseconds.
            return element("date", value.toDateTime().toUTC().toString(Qt::ISODate));
        default: return {};
    }
}

// On false, `xml` holds a part of the output and must be discarded, as serialize() does. One value
// that cannot be written fails the whole tree instead of being left out.
bool append(QString& xml, const QVariant& value, int depth) {
    if (depth > kDeepestNesting) return false;
    const auto appendLine = [&xml](int indent, const QString& line) { xml += QString(indent, u'\t') + line + u'\n'; };
    const int type = value.typeId();
    if (type == QMetaType::QVariantMap || type == QMetaType::QVariantHash) {
        // A hash becomes a map here, so its keys come out sorted and equal data gives equal text.
        const QVariantMap entries = value.toMap();
        appendLine(depth, "<dict>");
        for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
            appendLine(depth + 1, textElement("key", entry.key()));
            if (!append(xml, entry.value(), depth + 1)) return false;
        }
        appendLine(depth, "</dict>");
        return true;
    }
    if (type == QMetaType::QVariantList || type == QMetaType::QStringList) {
        appendLine(depth, "<array>");
        for (const QVariant& item : value.toList()) {
            if (!append(xml, item, depth + 1)) return false;
        }
        appendLine(depth, "</array>");
        return true;
    }
    const QString line = scalarElement(value);
    appendLine(depth, line);
    // An empty string still has its tags, so only an unsupported type, a null value or an invalid
    // date gives an empty line.
    return !line.isEmpty();
}

}  // namespace

Result<QVariant> parse(const QByteArray& xml) {
    return Reader(xml).document();
}

Result<QByteArray> serialize(const QVariant& value) {
    QString xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
    if (!append(xml, value, 0)) return failure(kDomain, "The value cannot be kept in a property list");
    xml += "</plist>\n";
    return xml.toUtf8();
}

Result<QVariant> read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return failure(kDomain, path + ": " + file.errorString());
    Result<QVariant> value = parse(file.readAll());
    if (!value) return failure(kDomain, path + ": " + failureReason(value.error()));
    return value;
}

namespace {

// Where each entry of the top-level dictionary begins, found by the nesting of its tags alone, so that neither the
// layout of the lines nor a mistake inside an entry hides the others: a "<key>" one level inside the first "<dict>".
// The last entry ends where that dictionary closes, or with the text.
QList<qsizetype> topLevelEntryStarts(const QString& text, qsizetype& end) {
    static const QRegularExpression tag(R"(<(/?)(dict|array|key)\b[^>]*?(/?)>)");
    QList<qsizetype> starts;
    int depth = 0;
    // Stands when the closing tag is missing, as in a file that was cut off.
    end = text.size();
    for (const QRegularExpressionMatch& found : tag.globalMatch(text)) {
        const bool closes = !found.captured(1).isEmpty();
        const bool isEmpty = !found.captured(3).isEmpty();
        if (found.captured(2) == u"key") {
            // Keys do not change the depth. If the entry "a" holds a dictionary with the key "b",
            // then "a" is met at depth 1 and "b" at depth 2, and only "a" is a start.
            if (depth == 1 && !closes) starts << found.capturedStart();
        } else if (closes) {
            if (--depth == 0) {
                end = found.capturedStart();
                break;
            }
        } else if (!isEmpty) {
            // Only a dictionary may hold the entries.
            if (depth == 0 && found.captured(2) != u"dict") break;
            ++depth;
        }
    }
    return starts;
}

}  // namespace

QVariantMap readableEntries(const QByteArray& xml) {
    // Broken UTF-8 becomes replacement characters here, so it does not cost the entries around it.
    const QString text = QString::fromUtf8(xml);
    qsizetype end = 0;
    QList<qsizetype> starts = topLevelEntryStarts(text, end);
    // The end closes the last range: starts of 20 and 60 with an end of 100 give 20 to 60 and 60
    // to 100. With no starts the loop does not run and the answer is empty.
    starts << end;

    QVariantMap entries;
    for (qsizetype i = 0; i + 1 < starts.size(); ++i) {
        QString entry = text.mid(starts[i], starts[i + 1] - starts[i]);
        // What stands after the entry's last tag, before the next entry, belongs to no value: a stray mark there does
        // not cost the entry before it.
        entry.truncate(entry.lastIndexOf(u'>') + 1);
        // Wrapped as a document of its own, so that an error loses this entry alone.
        const Result<QVariant> read = parse(("<plist><dict>" + entry + "</dict></plist>").toUtf8());
        if (read && read->toMap().size() == 1) entries.insert(read->toMap());
    }
    return entries;
}

Result<QVariantMap> readDictionary(const QString& path) {
    return read(path).and_then([&](const QVariant& value) -> Result<QVariantMap> {
        if (value.typeId() != QMetaType::QVariantMap) return failure(kDomain, path + ": Not a dictionary");
        return value.toMap();
    });
}

Status write(const QString& path, const QVariant& value) {
    // The value is serialized before the file is touched, so one that cannot be written leaves an
    // existing file as it was.
    return serialize(value).and_then([&](const QByteArray& xml) -> Status {
        // Settings may hold keys to services, so the file is the user's alone, even where the user made it first.
        const Status written = write_file(QFile::encodeName(path).toStdString(),
                                          std::string_view(xml.constData(), xml.size()), FileAccess::OwnerOnly);
        if (!written) return failure(kDomain, QString::fromStdString(written.error().reason));
        return {};
    });
}

}  // namespace pg::plist
