/*
 * Brings a reading and the printed truth to one comparable form and counts how much of the truth
 * was read. Page scores compare code points and keep case. Point scores fold case as well, and
 * look at one word, or at one place in a line without spaces. Both give raw counts, so scores can
 * be summed before a percentage is taken.
 */
#include "tests/ocr/accuracy/scoring.h"

#include <QRegularExpression>
#include <algorithm>
#include <vector>

namespace pg::test {
namespace {

// Entry i here is replaced by entry i of the array below, so the two must keep the same length and
// order.
constexpr char16_t kLookalikes[] = u"’‘“”„–—‐șțȘȚ";
constexpr char16_t kTheirStandIns[] = u"''\"\"\"---şţŞŢ";
constexpr char16_t kPunctuationAround[] = u".,;:!?\"'()«»،।、。";

QString folded(const QString& text, bool unspaced) {
    return normalised(text, unspaced).toCaseFolded();
}

// Keeps two rows of the Levenshtein table: previous[j] is the cost of turning the codes handled so
// far into the first j codes of to.
long edit_distance(const QList<uint>& from, const QList<uint>& to) {
    std::vector<long> previous(to.size() + 1), current(to.size() + 1);
    for (qsizetype j = 0; j <= to.size(); ++j) previous[j] = j;
    for (qsizetype i = 1; i <= from.size(); ++i) {
        current[0] = i;
        for (qsizetype j = 1; j <= to.size(); ++j) {
            const long substituted = previous[j - 1] + (from[i - 1] == to[j - 1] ? 0 : 1);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substituted});
        }
        std::swap(previous, current);
    }
    return previous[to.size()];
}

}  // namespace

QString normalised(const QString& text, bool unspaced) {
    static const QRegularExpression vowel_marks(QStringLiteral("[\u064B-\u0652\u0640]"));
    static const QRegularExpression broken_word(QStringLiteral("(?<=\\w)-\\n\\s*(?=\\w)"),
                                                QRegularExpression::UseUnicodePropertiesOption);
    QString result = text.normalized(QString::NormalizationForm_KC);
    for (qsizetype i = 0; i < result.size(); ++i) {
        const auto* at = std::char_traits<char16_t>::find(kLookalikes, std::size(kLookalikes) - 1, result[i].unicode());
        if (at) result[i] = QChar(kTheirStandIns[at - kLookalikes]);
    }
    // Joining needs the line break, so it must come before simplified() turns that into a space.
    result.remove(vowel_marks).remove(broken_word);
    result = result.simplified();
    return unspaced ? result.remove(u' ') : result;
}

Score score_page(const QString& truth, const QString& reading, bool unspaced) {
    const QList<uint> want = normalised(truth, unspaced).toUcs4(), got = normalised(reading, unspaced).toUcs4();
    // The truth "cat" read as "cut" scores 2 of 3; a long wrong reading could cost more than the
    // truth's length, hence the floor at 0.
    return {std::max(0L, static_cast<long>(want.size()) - edit_distance(want, got)), static_cast<long>(want.size())};
}

Score score_point(const QString& word, const QString& line, int covered, const QString& reading, bool unspaced) {
    QString phrase = folded(reading, unspaced);
    while (!phrase.isEmpty() && QStringView(kPunctuationAround).contains(phrase.front())) phrase.remove(0, 1);
    while (!phrase.isEmpty() && QStringView(kPunctuationAround).contains(phrase.back())) phrase.chop(1);
    if (!unspaced) return {phrase == folded(word, unspaced) ? 1 : 0, 1};

    // Positions in UTF-16 code units of the folded line, where the phrase must start to cover the character.
    const QList<uint> codes = line.toUcs4();
    // Folding can change lengths: "…" is one character of the line but three dots here, so covered
    // itself would point too early in whole.
    const QString before = folded(QString::fromUcs4(reinterpret_cast<const char32_t*>(codes.constData()),
                                                    std::min<qsizetype>(covered, codes.size())),
                                  true);
    const QString whole = folded(line, true);
    const qsizetype target = before.size();
    // With target 3 and a phrase of 2, starts 2 and 3 are tried, the only ones whose span includes
    // position 3.
    for (qsizetype start = std::max<qsizetype>(0, target - phrase.size() + 1); start <= target; ++start)
        if (!phrase.isEmpty() && QStringView(whole).mid(start).startsWith(phrase)) return {1, 1};
    return {0, 1};
}

}  // namespace pg::test
