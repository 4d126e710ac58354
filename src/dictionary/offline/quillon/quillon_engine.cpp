/*
 * Answers lookups between English and either Chinese from an offline package. Both kinds of lookup
 * go through inPackage, which works out the Chinese variant, asks the repository for the package
 * and runs the lookup on a view of it. hasData makes the same choice of variant to find out
 * whether the matching index file is there.
 */
#include "dictionary/offline/quillon/quillon_engine.h"

#include <QFileInfo>

#include "dictionary/offline/quillon/define_view.h"

namespace pg {
namespace {

using namespace quillon;

constexpr int kPreviewLength = 100;

DictFlag dictFlagOfSDKFromLanguage(const QString& fromLanguage, const QString& toLanguage) {
    // The Chinese side is the target when the source is English, and the source otherwise. Only
    // the beginning of its name is compared, and whatever does not match counts as Traditional.
    const QString& chinese = fromLanguage == "MLS_English" ? toLanguage : fromLanguage;
    return chinese.startsWith("MLS_ChineseSimplified") ? DictFlag::Simplified : DictFlag::Traditional;
}

template <typename Lookup>
Result<QString> inPackage(const LookupRequest& request, Lookup lookup) {
    const DictFlag flag = dictFlagOfSDKFromLanguage(request.fromLanguage, request.toLanguage);
    // When the repository has no package, its error is passed on and `lookup` is not called. The
    // view is a temporary that lasts for this one call, so a lookup must not return anything that
    // points into it.
    return request.repository
        .dbPathWithEngineType(DictionaryEngineType::Quillon, request.fromLanguage, request.toLanguage)
        .and_then([&](const QString& package) { return lookup(QuillonDefineView(package), flag); });
}

}  // namespace

bool QuillonDictionaryTranslationEngine::hasData(const DictionaryDataSourceRepository& repository,
                                                 const QString& fromLanguage, const QString& toLanguage) const {
    const auto package = repository.dbPathWithEngineType(engineType(), fromLanguage, toLanguage);
    const bool isSimplified = dictFlagOfSDKFromLanguage(fromLanguage, toLanguage) == DictFlag::Simplified;
    const DictID id = fromLanguage == "MLS_English" ? (isSimplified ? kEnglishToSimplified : kEnglishToTraditional)
                                                    : (isSimplified ? kSimplifiedToEnglish : kTraditionalToEnglish);
    // `package` is tested first, because the path is built by dereferencing it.
    return package && QFileInfo(DictFilePath(package->toStdString(), id, ".idx")).isFile();
}

Result<QString> QuillonDictionaryTranslationEngine::dictionaryWithString(const LookupRequest& request) const {
    return inPackage(request,
                     [&](const QuillonDefineView& view, DictFlag flag) { return view.searchWord(request.text, flag); });
}

Result<QString> QuillonDictionaryTranslationEngine::translationWithString(const LookupRequest& request) const {
    return inPackage(request, [&](const QuillonDefineView& view, DictFlag flag) {
        return view.getPreviewWord(request.text, flag, kPreviewLength);
    });
}

}  // namespace pg
