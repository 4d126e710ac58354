/*
 * Builds the phrase files for Chinese, Japanese and Korean. Candidates pass through a PhraseList,
 * which filters them, drops repeats and keeps the rest in the order added, so the order of the
 * loops below decides the order in the file. Chinese words are sorted by falling count first, and
 * Korean takes its common stems before its rare ones. Japanese reads its dictionary before the
 * analyser's tables, because those are checked against the dictionary's headwords. Korean also
 * gathers a grammar list and a root list while it goes through the speller's stems.
 */
#include <algorithm>
#include <unordered_set>

#include "base/unicode.h"
#include "ocr/lexicon/japanese_base_form.h"
#include "ocr/lexicon/phrase_dictionary.h"
#include "ocr/lexicon/suffix_tables.h"
#include "tools/data/lexicon/lists.h"
#include "tools/data/lexicon/speller.h"

// Every phrase earns the same bonus over single characters however rare it is, so only common words are taken.
namespace pg::data {
namespace {

using ocr::PhraseDictionary;
using ocr::suffixes::Endings;

// In the order added, which is the order of completions.
class PhraseList {
public:
    void add(const Word& phrase) {
        constexpr std::size_t kLongestPhrase = 12;
        const auto is_foreign = [](char16_t code) {
            return code != u'ー' && PhraseDictionary::isOutsidePhraseScripts(code);
        };
        // The length is tested before phrase[0] is read, so an empty phrase is refused without
        // touching it. Lengths count UTF-16 units, from 2 to 12.
        if (phrase.size() < 2 || phrase.size() > kLongestPhrase || !ocr::PhraseDictFile::charClass(phrase[0])) return;
        // A phrase enters seen_ once it has passed the script test, and a repeat keeps its first
        // place. The long vowel mark ー is exempt from that test.
        if (std::ranges::none_of(phrase, is_foreign) && seen_.insert(phrase).second) phrases_.push_back(phrase);
    }

    void write(const Job& job) const {
        write_output(job.directory / PhraseDictionary::phrase_file_name(job.language),
                     ocr::encode_phrase_file(phrases_), phrases_.size());
    }

private:
    std::vector<Word> phrases_;
    std::unordered_set<Word> seen_;
};

// By the verb classes of a Japanese dictionary entry.
bool doubles_its_consonant(std::string_view entry) {
    // The class names lack a closing bracket, so "(v5r" also finds "(v5r,vi)" and "(v5r-i)". Of
    // the verbs in く just the special class of 行く is listed, whose past is 行った.
    return std::ranges::any_of(std::array{"(v5t", "(v5r", "(v5u", "(v5k-s"}, [&](const char* verb_class) {
        return entry.find(verb_class) != std::string_view::npos;
    });
}

constexpr char16_t kFirstSyllable = u'가';
constexpr int kFinalConsonants = 28;

// Unicode lays syllables out in runs of 28 that differ in their final consonant and begin with
// none, so 0 means an open syllable. 집 lies 7633 places after 가, and 7633 % 28 is 17; 코 lies 9044
// places after it, which leaves 0. The syllable must not come before 가.
int final_consonant(char16_t syllable) {
    return (syllable - kFirstSyllable) % kFinalConsonants;
}

bool is_hangul(WordView word) {
    // Whole syllables pass and separate jamo do not, so text has to be composed first. An empty
    // word passes too; add_grammar tests for that separately.
    return std::ranges::all_of(word, [](char16_t code) { return code >= kFirstSyllable && code <= u'힣'; });
}

// The speller knows thousands of endings for a verb; these are the ones of everyday print.
bool is_everyday_form(WordView form, std::size_t stem_length) {
    constexpr Endings kEndings =
        u"다 고 니 던 나 자 도 는 은 을 지 면 며 게 기 어 아 서 요 니다 는다 는데 지만 어서 아서 어요 아요 세요 습니다 "
        u"십시오";
    // A form no longer than the stem has no ending to judge. Returning here also keeps ending[0]
    // from being read on an empty view.
    if (form.size() <= stem_length) return true;
    WordView ending = form.substr(stem_length);
    const bool is_past = ending[0] == u'었' || ending[0] == u'았';
    // One past marker or linking 으 is dropped before the lookup. For 먹다 the stem length is 1: 먹었다
    // leaves 었다 and then 다, which is listed, and 먹으면 leaves 면. A lone 었 is kept and not found.
    if (ending.size() > 1 && (is_past || ending[0] == u'으')) ending.remove_prefix(1);
    return std::ranges::find(kEndings, ending) != kEndings.end();
}

class KoreanLists {
public:
    KoreanLists() : speller_("ko", ocr::Language::Korean) {
        for_each_word(read_source("klavaro/ko.words"), [&](WordView word) { common_.emplace(word); });
        // Two passes over the same stems: the first fills verb_beginnings_ from the common verbs,
        // so it is complete before the rare stems are tested against it.
        for (const bool common : {true, false}) {
            for (const Speller::Stem& stem : speller_.stems()) {
                // Composed so that one unit is one syllable, which the length tests in add_stem
                // rely on.
                const Word word = composed(stem.word);
                if (is_hangul(word) && common_.contains(word) == common) add_stem(stem, word, common);
            }
        }
        for (const char32_t flag : {kInvariableParticles, kParticles}) {
            // suffixes returns an empty list for a class that the affix file lacks, so a wrong
            // flag number shortens the grammar list without an error.
            for (const Speller::Affix& particle : speller_.suffixes(flag)) add_grammar(composed(particle.add));
        }
        for (const WordView ending :
             Endings(u"이 가 들 들이 들은 들을 들의 들과 들도 들에게 이다 입니다 인 이고 이며 였다 "
                     u"이었다 이에요 예요 적 적인 적으로")) {
            add_grammar(Word(ending));
        }
    }

    void write(const Job& job) const {
        phrases_.write(job);
        write_list(job.directory / PhraseDictionary::kKoreanGrammarFile, grammar_);
        write_list(job.directory / PhraseDictionary::kKoreanRootFile, roots_);
    }

private:
    // Affix classes of the speller.
    static constexpr char32_t kInvariableParticles = 540;
    static constexpr char32_t kParticles = 541;
    // The copula attaches to nouns, so add_stem takes a stem with this class for a noun even when
    // it ends in 다.
    static constexpr char32_t kCopula = 630;

    static void write_list(const std::filesystem::path& path, const std::unordered_set<Word>& words) {
        std::vector<ocr::ListedWord> listed;
        for (const Word& word : words) listed.push_back({word});
        write_output(path,
                     ocr::encode_word_list(listed, ocr::WordListFormat::Utf16, PhraseDictionary::kLongestKoreanWord),
                     listed.size());
    }

    void add_grammar(const Word& affix) {
        // Affixes of more than three syllables, or with anything but whole syllables, are passed
        // over silently.
        if (!affix.empty() && affix.size() <= 3 && is_hangul(affix)) grammar_.insert(affix);
    }

    void add_stem(const Speller::Stem& stem, const Word& word, bool common) {
        const bool is_noun = stem.flags.find(kCopula) != Speller::Flags::npos;
        const bool is_verb = !is_noun && word.size() >= 2 && word.ends_with(u'다');
        // 아름답다 leaves 아름, the part before the syllable that changes. A verb of two syllables would
        // leave an empty beginning.
        if (is_verb && common && word.size() >= 3) verb_beginnings_.insert(word.substr(0, word.size() - 2));
        // The speller lists the forms that change a verb's last syllable as stems: 아름다운 beside 아름답다.
        const bool is_verb_form = !is_noun && !is_verb && word.size() >= 2 &&
                                  verb_beginnings_.contains(word.substr(0, word.size() - (word.size() >= 4 ? 2 : 1)));
        // 아름다운 has four syllables, loses two and matches 아름, so it is kept even if rare. A rare
        // verb in its dictionary form gets in here only if it has no flags.
        if (is_noun || common || is_verb_form || stem.flags.empty()) phrases_.add(word);
        // PhraseList refuses a single syllable, so a common noun such as 집 gets in through its
        // combinations with particles.
        if (is_noun && common && word.size() == 1) add_with_particles(word);
        if (is_noun && common && word.size() >= 2) roots_.insert(word);
        if (is_verb && common) conjugate(stem, word);
    }

    // A particle is taken off only where two syllables remain.
    void add_with_particles(const Word& noun) {
        // The noun is one syllable, so noun[0] is also its last, and its final consonant picks the
        // particles: 집 gives 집이 and 집은, 코 gives 코가 and 코는.
        const Endings particles =
            final_consonant(noun[0]) != 0 ? u"이 은 을 과 의 에 도 으로 에서" : u"가 는 를 와 의 에 도 로 에서";
        for (const WordView particle : particles) phrases_.add(noun + Word(particle));
        for (const WordView copula : Endings(u"이다 입니다")) phrases_.add(noun + Word(copula));
    }

    // The verbs made of a noun and 하다 or 되다 are left to the grammar list, which holds the forms of those two.
    void conjugate(const Speller::Stem& stem, const Word& verb) {
        const bool is_helper = verb == u"하다" || verb == u"되다";
        // 공부하다 has four syllables and adds 공부. A verb of three, such as 말하다, goes on to be
        // conjugated, since cutting it would leave one syllable, which PhraseList refuses.
        if (verb.size() >= 4 && (verb.ends_with(u"하다") || verb.ends_with(u"되다"))) {
            phrases_.add(verb.substr(0, verb.size() - 2));
            return;
        }
        speller_.for_each_form(stem, {.prefixes = false, .second_suffixes = false}, [&](const Speller::Form& form) {
            const Word word = composed(form.word);
            // The stem length leaves out the final 다 of the dictionary form.
            if (!is_hangul(word) || !is_everyday_form(word, verb.size() - 1)) return;
            phrases_.add(word);
            if (is_helper) add_grammar(word);
        });
    }

    Speller speller_;
    std::unordered_set<Word> common_;
    std::unordered_set<Word> verb_beginnings_;
    PhraseList phrases_;
    std::unordered_set<Word> grammar_;
    std::unordered_set<Word> roots_;
};

}  // namespace

// The sources are one segmenter's list of "word count part-of-speech", in the language's own characters.
void make_chinese_phrases(const Job& job) {
    constexpr int kFewestUses = 25;
    constexpr int kFewestUsesOfName = 150;
    std::vector<std::pair<int, Word>> counted;
    for (const char* path : job.converted_sources) {
        // A relative path is looked up under /usr/share; an absolute one is used as it stands.
        const std::string list = read_source(path);
        for (const std::string_view line : lines_of(list)) {
            const auto fields = split(line, " ");
            const int uses = number_in(fields.at(1));
            // at throws on a line with fewer than three fields, which ends the run instead of
            // skipping the line. A name seen 100 times is left out, while another word seen as
            // often is kept.
            const bool is_personal_name = fields.at(2).starts_with("nr");
            if (uses >= (is_personal_name ? kFewestUsesOfName : kFewestUses))
                counted.emplace_back(uses, to_utf16(fields[0]));
        }
    }
    // Stable, so words with equal counts stay in the order of the sources.
    std::ranges::stable_sort(counted, std::greater(), &std::pair<int, Word>::first);

    PhraseList phrases;
    for (auto& [uses, word] : counted) {
        phrases.add(word);
        // Both forms are printed in Taiwan.
        std::ranges::replace(word, u'臺', u'台');
        // 臺灣 is followed directly by 台灣. A word without 臺 is unchanged, and PhraseList drops the
        // repeat.
        phrases.add(word);
    }
    phrases.write(job);
}

void make_japanese_phrases(const Job& job) {
    PhraseList phrases;
    std::unordered_set<Word> headwords;
    std::vector<Word> doubling_verbs;
    const std::string dictionary = recode(read_source("edict/edict"), "EUC-JP");
    for (const std::string_view line : lines_of(dictionary)) {
        // The part of "待つ [まつ] /(v5t) to wait/" before the first slash splits into 待つ and まつ. An
        // entry without a reading has one piece, which is then both front and back.
        const auto forms = split(line.substr(0, line.find('/')), " []");
        if (forms.empty()) continue;
        // Taken before the (P) test, so the analyser's words below are checked against the whole
        // dictionary and not just its common entries.
        headwords.insert(to_utf16(forms.front()));
        if (!line.ends_with("/(P)/")) continue;
        phrases.add(to_utf16(forms.front()));
        const bool is_usually_in_kana = line.find("(uk)") != std::string_view::npos;
        if (is_usually_in_kana) phrases.add(to_utf16(forms.back()));
        // A verb in つ is taken however it is written, the other classes only when usually in kana.
        // The reading is then the base, so なる yields なって and なった.
        if (line.find("(v5t") != std::string_view::npos || (is_usually_in_kana && doubles_its_consonant(line)))
            doubling_verbs.push_back(to_utf16(is_usually_in_kana ? forms.back() : forms.front()));
    }
    // つ and っ read alike, so without 待って and なって the phrases 待つ and なつ would turn a small っ large again.
    for (const Word& verb : doubling_verbs) {
        for (const char16_t* ending : {u"って", u"った"}) phrases.add(verb.substr(0, verb.size() - 1) + ending);
    }

    // The analyser gives every word that its corpus lacked about the same cost; cheaper ones were seen.
    constexpr int kCostOfUnseenWord = 5600;
    for (const std::string part :
         {"Noun", "Noun.verbal", "Noun.adjv", "Noun.adverbal", "Noun.place", "Adverb", "Auxil", "Postp"}) {
        const bool is_grammar = part == "Auxil" || part == "Postp";
        const std::string table = recode(read_source("mecab/dic/ipadic/" + part + ".csv"), "EUC-JP");
        for (const std::string_view line : lines_of(table)) {
            const auto fields = split(line, ",");
            const Word word = to_utf16(fields.at(0));
            // A cost of 5599 passes and 5600 does not. Words wholly in hiragana are refused here
            // even when cheap, but auxiliaries and postpositions skip these tests.
            const bool is_common_word = number_in(fields.at(3)) < kCostOfUnseenWord && headwords.contains(word) &&
                                        !std::ranges::all_of(word, ocr::is_hiragana);
            if (is_grammar || is_common_word) phrases.add(word);
        }
    }
    phrases.write(job);
}

void make_korean_phrases(const Job& job) {
    KoreanLists().write(job);
}

}  // namespace pg::data
