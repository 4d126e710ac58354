#include "dictionary/offline/stardict/stardict_engine.h"

#include <libxml/parser.h>

#include <QFileInfo>

#include "dictionary/offline/imported_markup.h"
#include "ocr/controller/stardict_requests.h"
#include "platform/qt_error.h"

namespace pg {
namespace {

constexpr char kDomain[] = "StarDictDictionaryTranslationEngine";
// The most of one definition that a lookup takes, in characters. No real entry comes near it, and it is more than the
// entry view shows whole, so that the view still says that the entry was cut.
constexpr qsizetype kLongestDefinition = 256 << 10;

// In this order. A pattern without "<" serves the opening and the closing tag.
constexpr std::pair<const char*, const char*> kTagRenamings[] = {
    {"单词解释块>", "WordBlock>"},
    {"基本词义>", "BasicMeaning>"},
    {"词性变化>", "Lexical>"},
    {"继承用法>", "Inheritance>"},
    {"习惯用语>", "Speaking>"},
    {"特殊用法>", "SpecialUsage>"},
    {"参考词汇>", "ReferenceGlossary>"},
    {"单词项>", "WordEntries>"},
    {"单词原型 索引类型='数字'>", "WordPrototype>"},
    {"单词原型>", "WordPrototype>"},
    {"单词音标>", "WordPhonetic>"},
    {"词典音标>", "DictPhonetic>"},
    {"单词词性>", "WordSpeech>"},
    {"解释项>", "ExplainItems>"},
    {"例句 索引类型='数字'>", "ExampleType>"},
    {"<例句>", "<ExampleType>"},
    {"</例句>", "</ExampleType>"},
    {"例句原型>", "ExampleOrg>"},
    {"例句解释>", "ExampleTran>"},
    {"相关词>", "RelatedWords>"},
    {"<解释项 索引类型='圆点'>", "<ExplainItems>"},
    {"预解释> ", "ExplainItems>"},
};

QString plainEntry(QString text) {
    return markup::sanitized(text.replace("<<", "[").replace(">>", "]")).replace('\n', "<br>");
}

// The parser limits how deep a document nests.
void appendLeaves(const xmlNode& node, QString& html) {
    if (node.type == XML_ENTITY_REF_NODE) return;  // its children would be the entity's declaration
    if (!node.children) html += QString::fromUtf8(reinterpret_cast<const char*>(node.content)).toHtmlEscaped() + "<br>";
    for (const xmlNode* child = node.children; child; child = child->next) appendLeaves(*child, html);
}

QString xmlEntry(QString text) {
    [[maybe_unused]] static const bool isParserReady = (xmlInitParser(), true);
    for (const auto& [name, replacement] : kTagRenamings) text.replace(name, replacement);

    // Entities are neither substituted nor loaded unless that is asked for.
    constexpr int kOptions = XML_PARSE_NOBLANKS | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    const QByteArray bytes = text.toUtf8();
    const std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> document(
        xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, "UTF-8", kOptions), xmlFreeDoc);

    QString html;
    if (const xmlNode* root = xmlDocGetRootElement(document.get())) appendLeaves(*root, html);
    return html;
}

// A definition as far as a lookup takes it, cut between two characters.
QString takenPart(const QString& definition) {
    if (definition.size() <= kLongestDefinition) return definition;
    return definition.first(kLongestDefinition - (definition[kLongestDefinition].isLowSurrogate() ? 1 : 0));
}

}  // namespace

QString StarDictDictionaryTranslationEngine::formattedStarDictResultWithResultArray(const QStringList& definitions) {
    QString html;
    for (const QString& whole : definitions) {
        const QString definition = takenPart(whole);
        if (definition.contains("<word>"))
            html += xmlEntry("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<wordNet>" + definition + "</wordNet>");
        else
            html += definition.contains("<单词解释块>") ? xmlEntry(definition) : plainEntry(definition);
        html += "<br>";
    }
    return html;
}

Result<StarDictFileMapping> StarDictDictionaryTranslationEngine::mappingOf(const LookupRequest& request) const {
    const auto folder = request.repository.dbPathOfStarDictWithDictionaryID(request.dictionary.dictionaryID);
    if (!folder || !isPlainFileName(request.dictionary.dictFileName))
        return failure(kDomain, kParameterInvalidity, "dictionary is nil");
    if (!QFileInfo(*folder).isDir())
        return failure(kDomain, kParameterInvalidity, "dictionary directory path does not exist:" + *folder + '/');

    const QString base = *folder + '/' + request.dictionary.dictFileName;
    const std::scoped_lock lock(mutex_);
    if (open_ && openBase_ == base) return *open_;
    const auto mapping = openStarDictFileMappingWithIdxFile(base + ".idx", base + ".dict");
    if (!mapping)
        return fail(errorWithDomain(kDomain, kParameterInvalidity, "openStarDictFileMappingWithIdxFile failed")
                        .caused_by(mapping.error()));
    openBase_ = base;
    open_ = *mapping;
    return *mapping;
}

Result<QString> StarDictDictionaryTranslationEngine::dictionaryWithString(const LookupRequest& request) const {
    const auto mapping = mappingOf(request);
    if (!mapping) return fail(mapping.error());
    // A word that is not in the index has no entries: the empty answer, with the index's reason noted beside it.
    const auto entries = mapping->dictionaryResultArrayFromStarDictWithSourcePhrase(request.text);
    if (!entries) makeError(request.noted, entries.error(), true);
    return formattedStarDictResultWithResultArray(entries.value_or(QStringList()));
}

std::optional<QStringList> StarDictDictionaryTranslationEngine::headwordsWithPrefix(
    const LookupRequest& request, std::size_t most, const HeadwordCompletion& complete) const {
    const auto mapping = mappingOf(request);
    if (!mapping) return std::nullopt;
    return complete(request.text, &mapping->index(), most);
}

Result<QString> StarDictDictionaryTranslationEngine::translationWithString(const LookupRequest& request) const {
    return dictionaryWithString(request).map(markup::withoutTags);
}

}  // namespace pg
