/*
 * Builds a search address from the text and the locale: the country picks the service for web and
 * video, the language alone picks the encyclopedia.
 */
#include "app/entry/web_search.h"

#include "app/utilities.h"
#include "foundation/system_info_controller.h"

namespace pg {

QUrl urlWithSearchString(const QString& text, AdvanceSearchType type, const QLocale& locale) {
    // Encoding keeps the text a single value: "a&b" becomes "a%26b" and starts no new parameter.
    const QString query = QString::fromLatin1(QUrl::toPercentEncoding(text));
    const QString language =
        utilities::googleLanguageStringWithVXSystemLanguage(VXSystemInfoController::language(locale));
    const bool inChina = VXSystemInfoController::isLocaleCountryCodeCN(locale);
    switch (type) {
        case AdvanceSearchType::Web:
            return inChina ? "https://m.baidu.com/s?word=" + query
                           : "https://www.google.com/m/search?hl=" + language + "&q=" + query + "&num=10&pws=0";
        case AdvanceSearchType::Encyclopedia:
            // The host takes the part before the first hyphen, so "pt-BR" gives "pt".
            return "https://" + language.section(u'-', 0, 0) + ".m.wikipedia.org/wiki/" + query;
        case AdvanceSearchType::Video: break;
    }
    return inChina ? "https://so.youku.com/search_video/q_" + query : "https://m.youtube.com/results?q=" + query;
}

}  // namespace pg
