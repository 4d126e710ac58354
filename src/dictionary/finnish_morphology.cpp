#include "dictionary/finnish_morphology.h"

#include <libvoikko/voikko.h>

#include <QRegularExpression>
#include <algorithm>
#include <memory>
#include <mutex>

namespace pg {
namespace {

// The words longer than this are no words of print, and only cost the analyser time.
constexpr qsizetype kLongestWord = 64;

// The analyser's handle is not safe to share between threads: every call holds the lock.
class Analyser {
public:
    static Analyser& instance() {
        static Analyser analyser;
        return analyser;
    }

    std::vector<FinnishReading> readings(const QString& word) {
        const std::lock_guard lock(mutex_);
        if (!handle_) return {};
        const QByteArray text = word.toUtf8();
        voikko_mor_analysis** analyses = voikkoAnalyzeWordCstr(handle_.get(), text.constData());
        std::vector<FinnishReading> found;
        for (voikko_mor_analysis** analysis = analyses; analysis && *analysis; ++analysis) {
            const QString base = value(*analysis, "BASEFORM");
            const QString bases = value(*analysis, "WORDBASES");
            if (!base.isEmpty()) found.push_back({base, partsOf(bases, base), verbOfParticiple(bases)});
        }
        if (analyses) voikko_free_mor_analysis(analyses);
        return found;
    }

private:
    struct Closer {
        void operator()(VoikkoHandle* handle) const { voikkoTerminate(handle); }
    };

    Analyser() {
        const char* error = nullptr;
        handle_.reset(voikkoInit(&error, "fi", nullptr));
    }

    static QString value(const voikko_mor_analysis* analysis, const char* key) {
        char* text = voikko_mor_analysis_value_cstr(analysis, key);
        const QString result = text ? QString::fromUtf8(text) : QString();
        if (text) voikko_free_mor_analysis_value_cstr(text);
        return result;
    }

    // The word bases read "+keino(keino)+lempi(lempi)": each part as printed, then its base in brackets; a suffix
    // that derives a word has a base that begins with "+" ("+vapaa+ehto(ehto)+inen(+inen)") and stays with the part
    // before it. The last part is what the whole base form has after the parts before it, where it begins with them
    // ("lempi" of "keinolempi"), as its own base may be another word's (the verb "tavata" of "tapaus").
    static QStringList partsOf(const QString& bases, const QString& baseForm) {
        static const QRegularExpression part(R"(\+([^+(]*)(?:\((\+?[^)]*)\))?)");
        QStringList printed, own;
        for (const QRegularExpressionMatch& match : part.globalMatch(bases)) {
            const QString surface = match.captured(1);
            const QString base = match.captured(2);
            // A derivation's suffix, or the letter or two that a participle puts before its own ("+kuul(kuulla)+l+ut").
            const bool joins = base.startsWith('+') || (base.isEmpty() && surface.size() <= 2);
            if (joins && !printed.isEmpty()) {
                printed.last() += surface;
                own.last().clear();
                continue;
            }
            if (surface.isEmpty()) continue;
            printed.append(surface);
            own.append(base.isEmpty() ? surface : base);
        }
        if (printed.size() < 2) return {baseForm};
        const QString front = printed.mid(0, printed.size() - 1).join(QString()).toLower();
        QStringList parts;
        for (qsizetype i = 0; i + 1 < printed.size(); ++i) parts.append(own[i].isEmpty() ? printed[i] : own[i]);
        const QString whole = baseForm.toLower();
        parts.append(whole.startsWith(front) && whole.size() > front.size() ? whole.mid(front.size())
                     : own.last().isEmpty()                                 ? printed.last()
                                                                            : own.last());
        return parts;
    }

    // "+kuul(kuulla)+l+ut(+ut)": a verb's stem, perhaps a letter or two, and the suffix of a participle.
    static QString verbOfParticiple(const QString& bases) {
        static const QRegularExpression participle(
            R"(^\+[^+(]+\(([^)+]+[aä])\)(?:\+[^+(]+)?\+[^+(]+\(\+(?:ut|yt|tu|ty|va|vä)\)$)");
        const QRegularExpressionMatch match = participle.match(bases);
        return match.hasMatch() ? match.captured(1) : QString();
    }

    std::mutex mutex_;
    std::unique_ptr<VoikkoHandle, Closer> handle_;
};

}  // namespace

std::vector<FinnishReading> finnishReadings(const QString& word) {
    if (word.isEmpty() || word.size() > kLongestWord) return {};
    std::vector<FinnishReading> readings = Analyser::instance().readings(word);
    std::ranges::stable_sort(readings, {}, [](const FinnishReading& reading) { return reading.parts.size(); });
    std::vector<FinnishReading> distinct;
    for (FinnishReading& reading : readings)
        if (std::ranges::none_of(distinct, [&](const FinnishReading& kept) {
                return kept.baseForm == reading.baseForm && kept.parts == reading.parts;
            }))
            distinct.push_back(std::move(reading));
    return distinct;
}

}  // namespace pg
