// A word that the word list lacks, where one letter read as its runner-up, nearly as close, makes a word it holds; or,
// failing that, where one letter read as another of its skeleton does.

#include <optional>
#include <span>
#include <string>

#include "ocr/lexicon/word_lexicon.h"
#include "ocr/script/complex/arabic/arabic_classes.h"
#include "ocr/script/complex/arabic/arabic_morphology.h"
#include "ocr/script/complex/arabic/forms/passes.h"
#include "ocr/script/complex/arabic/forms/readings.h"

namespace pg::ocr::script::arabic {
namespace {

// How much farther than the reading a runner-up may be.
constexpr int kNearRunnerUp = 300;
// The places of the candidates tried after the reading.
constexpr int kRunnersUp = 2;

// Letters that differ only by their dots or their hamza, in the forms of a place in a group. The classifier tells
// skeletons apart far better than dots, which a face that it has not met sets in its own way; a hamza is a mark as
// small as a dot.
constexpr std::u16string_view kJoiningSkeletons[] = {u"بتثنيئ", u"جحخ", u"سش", u"صض", u"طظ", u"عغ", u"فق"};
constexpr std::u16string_view kEndingSkeletons[] = {u"بتث", u"يىئ", u"جحخ", u"دذ", u"رز",  u"سش", u"صض",
                                                    u"طظ",  u"عغ",  u"فق",  u"هة", u"اأإ", u"وؤ"};

// The other letters of the skeleton of the letter's reading, in its place; empty where it has none.
std::u16string_view skeleton_of(const GlyphNode& letter) {
    const bool joining = joins_left(traits(letter).position);
    for (const std::u16string_view skeleton : joining ? std::span<const std::u16string_view>(kJoiningSkeletons)
                                                      : std::span<const std::u16string_view>(kEndingSkeletons))
        if (skeleton.find(letter.code) != skeleton.npos) return skeleton;
    return {};
}

bool is_listed(const WordLexicon& lexicon, std::u16string_view word) {
    return lexicon.check_word(word) || match_affix_rules(lexicon, word).has_value();
}

// The article, alone and after the conjunctions and prepositions that join it.
constexpr std::u16string_view kArticles[] = {u"ال", u"وال", u"بال", u"فال", u"كال", u"لل"};

// Listed as it stands, or as the article before a listed word: the affix rules find a listed stem in many a misreading
// too, so a word that a change of a letter makes must be listed more plainly.
bool is_listed_as_written(const WordLexicon& lexicon, std::u16string_view word) {
    if (lexicon.lookup(word) == Lookup::Found) return true;
    for (const std::u16string_view article : kArticles)
        if (word.size() > article.size() + 1 && word.starts_with(article) &&
            lexicon.lookup(word.substr(article.size())) == Lookup::Found)
            return true;
    return false;
}

// The conjunctions that join the word after them, written as one with it.
constexpr std::u16string_view kConjunctions[] = {u"و", u"ف"};

// Whether a word may be a conjunction before a listed word. Such a word is too easily made by a misreading to be read
// so, but it is a reading as good as any other that a change of a letter makes.
bool is_listed_after_a_conjunction(const WordLexicon& lexicon, std::u16string_view word) {
    for (const std::u16string_view conjunction : kConjunctions)
        if (word.size() > conjunction.size() + 1 && word.starts_with(conjunction) &&
            lexicon.lookup(word.substr(conjunction.size())) == Lookup::Found)
            return true;
    return false;
}

struct Change {
    GlyphNode* letter = nullptr;
    int place = 0;
    char16_t code = 0;
};

// The base letter that a runner-up stands for, where it is a form of the letter's own place.
std::optional<char16_t> base_of(const GlyphNode& letter, const Candidate& runner_up) {
    const char16_t form = runner_up.cls.character;
    const Letter* found = find_letter(form);
    if (!found || found->in(traits(letter).position) != form || found->base == letter.code) return std::nullopt;
    return found->base;
}

// The one letter of an unlisted word that, read as another of its skeleton, makes a word that the list holds as
// written; none where no letter does, or more than one way does, counting a way that makes a conjunction before a
// listed word ("وجبر" beside "وجيز").
std::optional<Change> listed_by_skeleton(const WordLexicon& lexicon, const std::vector<GlyphNode*>& nodes,
                                         const std::u16string& word) {
    std::optional<Change> found;
    int rivals = 0;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        GlyphNode& letter = *nodes[i];
        if (!is_letter(letter) || letter.candidates.count() == 0) continue;
        const std::size_t at = nodes.size() - 1 - i;
        for (const char16_t other : skeleton_of(letter)) {
            if (other == letter.code) continue;
            std::u16string changed = word;
            changed[at] = other;
            const bool listed = is_listed_as_written(lexicon, changed);
            if (!listed && !is_listed_after_a_conjunction(lexicon, changed)) continue;
            if (found || rivals > 0) return std::nullopt;
            if (listed) {
                found = Change{&letter, 0, other};
            } else {
                ++rivals;
            }
        }
    }
    return found;
}

void read_as_skeleton_letter(const Change& change) {
    const char16_t form = find_letter(change.code)->in(traits(*change.letter).position);
    change.letter->candidates[0].cls = arabic_classes()[form];
    change.letter->code = change.code;
}

// The word's nodes, from its last one on the left, and their text in reading order. Adds the word to `counts` as it
// stands at the end, unless it is a single letter.
void prefer_listed_word(const WordLexicon& lexicon, std::vector<GlyphNode*>& nodes, ListedWords& counts) {
    std::u16string word;
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) word += (*node)->code;
    if (word.size() < 2) return;
    if (is_listed(lexicon, word)) {
        ++counts.listed;
        return;
    }
    ++counts.unlisted;

    std::optional<Change> found;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        GlyphNode& letter = *nodes[i];
        if (!is_letter(letter)) continue;
        const std::size_t at = nodes.size() - 1 - i;
        for (int place = 1; place <= kRunnersUp && place < letter.candidates.count(); ++place) {
            const Candidate& runner_up = letter.candidates[place];
            if (runner_up.distance - letter.distance() > kNearRunnerUp) break;
            const std::optional<char16_t> base = base_of(letter, runner_up);
            if (!base) continue;
            std::u16string changed = word;
            changed[at] = *base;
            if (!is_listed(lexicon, changed)) continue;
            if (found) return;  // more than one word; the reading stands
            found = Change{&letter, place, *base};
        }
    }
    if (found) {
        std::swap(found->letter->candidates[0].cls, found->letter->candidates[found->place].cls);
        found->letter->code = found->code;
    } else {
        // No word begins with a hamza over a tooth: there its hamza stands on an alef. Unless a near runner-up of the
        // letter made a listed word, the mark over a first tooth that joins on is the dot of a noon, which small print
        // rounds and a face may set as small as a hamza.
        if (GlyphNode& first = *nodes.back(); is_letter(first) && first.candidates.count() > 0 &&
                                              first.code == kYehHamza.base && joins_left(traits(first).position)) {
            read_as_skeleton_letter(Change{&first, 0, kNoon.base});
            word.front() = kNoon.base;
            if (is_listed(lexicon, word)) {
                --counts.unlisted;
                ++counts.listed;
                return;
            }
        }
        found = listed_by_skeleton(lexicon, nodes, word);
        if (!found) return;
        read_as_skeleton_letter(*found);
    }
    --counts.unlisted;
    ++counts.listed;
}

std::u16string text_of(std::span<GlyphNode* const> nodes) {
    std::u16string text;
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) text += (*node)->code;
    return text;
}

struct Parting {
    GlyphNode* first_on_right = nullptr;
    GlyphBox gap;
};

// Across a word space, the tail of a reh or a waw may reach so far under the next word that the gap between their
// boxes is no wider than those inside words. A word that the list lacks, parted at one of the gaps that were judged to
// lie inside it after such a letter into two words of two letters or more that it holds as written, is those two
// words; where it can be parted so at two gaps, it stays whole.
std::optional<Parting> parting_into_listed_words(const WordLexicon& lexicon, const std::vector<GlyphNode*>& nodes,
                                                 const std::vector<GlyphBox>& gaps) {
    if (nodes.size() < 4 || is_listed(lexicon, text_of(nodes))) return std::nullopt;
    std::optional<Parting> found;
    for (std::size_t i = 2; i + 2 <= nodes.size(); ++i) {
        const GlyphNode& left = *nodes[i - 1];
        const GlyphNode& right = *nodes[i];
        if (!is_one_of_letters(right.code, kReh, kZain, kWaw)) continue;
        const auto gap = std::ranges::find_if(gaps, [&](const GlyphBox& box) {
            return box.left > left.box.left && box.right < right.box.right && box.left <= right.box.left;
        });
        if (gap == gaps.end()) continue;
        const std::span<GlyphNode* const> all(nodes);
        if (!is_listed_as_written(lexicon, text_of(all.first(i))) ||
            !is_listed_as_written(lexicon, text_of(all.subspan(i))))
            continue;
        if (found) return std::nullopt;
        found = Parting{nodes[i], *gap};
    }
    return found;
}

}  // namespace

ListedWords prefer_listed_words(ArabicLine& line, const RecognizerContext& context) {
    ListedWords counts;
    if (!context.lexicon || !context.lexicon->is_loaded()) return counts;
    std::vector<GlyphNode*> word;
    std::vector<Parting> partings;
    for (GlyphNode* node = line.glyphs.first();; node = node->next) {
        if (node && !node->blank) {
            word.push_back(node);
            continue;
        }
        if (!word.empty()) {
            prefer_listed_word(*context.lexicon, word, counts);
            if (const auto parting = parting_into_listed_words(*context.lexicon, word, line.gaps_inside_words)) {
                partings.push_back(*parting);
                --counts.unlisted;
                counts.listed += 2;
            }
        }
        word.clear();
        if (!node) break;
    }
    for (const Parting& parting : partings) {
        GlyphNode& right = *parting.first_on_right;
        const GlyphBox& gap = parting.gap;
        if (!line.insert_gap_before(right, gap.left, gap.right, right.box.top, right.box.bottom)) break;
    }
    return counts;
}

bool is_listed_word(const RecognizerContext& context, std::u16string_view word) {
    return context.lexicon && context.lexicon->is_loaded() && is_listed(*context.lexicon, word);
}

}  // namespace pg::ocr::script::arabic
