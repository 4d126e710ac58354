/*
 * Looks for a listed word behind one that carries affixes or stands in a derived pattern. match
 * peels off an article or a leading conjunction and passes what is left through a fixed chain of
 * rules, which build candidate forms and ask the caller's is_listed about them by way of is. The
 * first listed form is kept in found_ and ends the search, so the order of the rules, and of the
 * tests inside them, decides which form is reported. No rule in the chain leads back to the
 * peeling steps, so the search always ends.
 */
#include "ocr/script/complex/arabic/arabic_morphology.h"

#include "ocr/lexicon/word_lexicon.h"
#include "ocr/script/complex/arabic/letters.h"

namespace pg::ocr::script::arabic {
namespace {

using Text = std::u16string;

// Letters are named, because Arabic in the middle of a line of code is shown in an order of its own.
constexpr char16_t hamza = kHamza.base, alef_madda = kAlefMadda.base, alef_hamza = kAlefHamzaAbove.base,
                   alef_hamza_below = kAlefHamzaBelow.base, alef = kAlef.base, beh = kBeh.base,
                   marbuta = kTehMarbuta.base, teh = kTeh.base, dal = kDal.base, thal = kThal.base, seen = kSeen.base,
                   ain = kAin.base, feh = kFeh.base, kaf = kKaf.base, lam = kLam.base, meem = kMeem.base,
                   noon = kNoon.base, heh = kHeh.base, waw = kWaw.base, maksura = kAlefMaksura.base, yeh = kYeh.base,
                   farsi_yeh = u'\u06CC';

constexpr bool among(char16_t letter, auto... others) {
    return ((letter == others) || ...);
}

// Places count from 1 at the first letter, or from -1 at the last. A place outside the word holds no letter.
class Word {
public:
    // n is declared before text_ and so is initialised first, while text still has its letters;
    // with the members in the other order the size would be read after the move. The constructor
    // is implicit, which lets a rule hand a Text it has built straight to another rule.
    Word(Text text) : n(static_cast<int>(text.size())), text_(std::move(text)) {}

    // In a word of four letters w[1] is index 0 and w[-1] is index 3, while w[0], w[5] and w[-5]
    // give u'\0'. That equals none of the named letters, so a rule may test a place without
    // checking the length first.
    char16_t operator[](int place) const {
        const int index = place < 0 ? n + place : place - 1;
        return index >= 0 && index < n ? text_[index] : u'\0';
    }
    bool starts(auto... letters) const { return text_.starts_with(Text{letters...}); }
    // Letters are given in reading order: ends(noon, yeh) means that yeh is the last.
    bool ends(auto... letters) const { return text_.ends_with(Text{letters...}); }

    // Without so many letters at its start and at its end.
    Text inner(int front, int back) const { return front + back < n ? text_.substr(front, n - front - back) : Text(); }
    // Like inner, this and minus give an empty text when the cut takes the whole word. Of five
    // letters, inner(1, 2) leaves the second and third.
    Text after(int front) const { return inner(front, 0); }
    Text minus(int back) const { return inner(0, back); }
    const Text& text() const { return text_; }

    const int n;

private:
    const Text text_;
};

// Every rule answers whether one of the forms that it makes of the word is listed.
class ArabicMorphology {
public:
    // Keeps a reference to the callback, which must therefore outlive the object. A hit is never
    // cleared, so each word needs a fresh object.
    explicit ArabicMorphology(const std::function<bool(std::u16string_view)>& is_listed) : is_listed_(is_listed) {}

    std::optional<Text> match(const Word& w) {
        // Run for what it leaves in found_. There is no closing lookup of the unchanged word,
        // whereas rules_or_itself makes one for a stem.
        strip_article(w) || strip_conjunction(w) || inner_rules(w);
        return found_;
    }

private:
    // The answer is whether anything has been found so far, not just whether this form is listed.
    // A rule has to stop at the first true, because a later listed form would replace the one
    // found.
    bool is(const Text& form) {
        if (is_listed_(form)) found_ = form;
        return found_.has_value();
    }

    bool inner_rules(const Word& w) {
        return strip_possessive(w) || strip_object_pronoun(w) || strip_relative_ending(w) || strip_feminine(w) ||
               undo_comparative(w) || undo_derived_stem(w) || strip_particles(w) || undo_verbal_noun(w) ||
               undo_past_tense(w) || undo_present_tense(w) || undo_derived_present(w) || undo_imperative(w) ||
               undo_participle(w) || strip_dual_and_plural(w) || undo_noun_pattern(w) || respell(w);
    }

    // The rules go first, so a form that they make wins even where the stem is listed as it
    // stands.
    bool rules_or_itself(const Word& stem) { return inner_rules(stem) || is(stem.text()); }

    bool try_alef_infix(const Word& w) { return rules_or_itself(alef + w.after(3)); }

    // Seen noon waw yeh, for instance, loses its yeh in strip_relative_ending; here the waw that
    // is left is exchanged for teh marbuta, which gives seen noon teh marbuta.
    bool lookup_with_final_variants(const Word& s) {
        return is(s.text()) || is(s.text() + marbuta) || is(s.text() + alef) ||
               (s.n >= 3 && s.ends(waw) && (is(s.minus(1) + marbuta) || is(s.minus(1) + alef)));
    }

    bool strip_article(const Word& w) {
        // Lam lam is the preposition lam with the article, whose alef is then not written. A word
        // that begins in one of these ways is settled here; the cases below are for an article
        // behind one more letter, as in waw alef lam, where three letters come off.
        if (w.n >= 4 && (w.starts(alef, lam) || w.starts(lam, lam)))
            return rules_or_itself(w.after(2)) || (w.ends(maksura) && is(w.inner(2, 1) + yeh));
        if (w.n < 5 || w[3] != lam) return false;
        if (w[1] != alef) return w[2] == alef && rules_or_itself(w.after(3));
        // With two alefs before the lam, the form that keeps one alef is tried before the one that
        // loses all three letters.
        return among(w[2], alef_hamza, alef_hamza_below, alef) && (try_alef_infix(w) || rules_or_itself(w.after(3)));
    }

    bool strip_conjunction(const Word& w) {
        if (w.n < 3) return false;
        // Beh, alef with hamza, waw and one more letter give a length of 3. The rest can still
        // lose an article, but does not come back here, so a second conjunction is left to
        // strip_particles.
        int length = among(w[1], beh, waw) ? 1 : 0;
        if (w.n >= 4 && w[length + 1] == alef_hamza && w[length + 2] == waw) length += 2;
        return length > 0 && (strip_article(w.after(length)) || rules_or_itself(w.after(length)));
    }

    bool strip_possessive(const Word& word) {
        // A leading lam is dropped for all the tests below; none of them sees the word with it.
        const Word w(word.after(word[1] == lam ? 1 : 0));
        if (w.n >= 4) {
            if (w.ends(noon, yeh) && is(w.minus(2))) return true;
            if (w.ends(alef, yeh) && is(w.minus(2) + maksura)) return true;
            if (w.ends(alef) && among(w[-2], noon, heh, yeh)) {
                // Letters to take off besides the pronoun's two. Before heh alef, a teh or yeh
                // adds one, and alef teh adds two in a word of six letters or more, so seven
                // letters ending in alef teh heh alef leave three. The cut of just two is then not
                // tried here, but strip_object_pronoun tries it.
                const int more = w[-2] != heh                                ? 0
                                 : w.n >= 6 && w[-3] == teh && w[-4] == alef ? 2
                                                                             : among(w[-3], teh, yeh);
                if (is(w.minus(2 + more))) return true;
            }
            if (w.n >= 5 && w.ends(meem, alef) && among(w[-3], kaf, heh) && is(w.minus(3))) return true;
            if (among(w[-1], meem, noon) && among(w[-2], kaf, heh) && is(w.minus(2))) return true;
            if (w.ends(kaf, waw) && is(w.minus(2))) return true;
            if (w.ends(teh, heh) && (is(w.minus(2)) || (w[-3] == yeh && is(w.minus(3))))) return true;
        }
        return w.n >= 3 && among(w[-1], kaf, heh, yeh) && is(w.minus(1));
    }

    // Before a pronoun a final alef maksura is written as alef or yeh.
    bool restore_weak_ending(const Word& stem, bool may_be_plural) {
        // Reh meem alef heh loses its heh, and reh meem alef is then looked up as reh meem alef
        // maksura. With may_be_plural a final waw may go too: it is the plural ending of a verb,
        // written without its silent alef before a pronoun.
        if (stem.n < 3) return false;
        return among(stem[-1], alef, yeh) ? is(stem.minus(1) + maksura)
                                          : may_be_plural && stem.ends(waw) && is(stem.minus(1));
    }

    bool strip_object_pronoun(const Word& w) {
        const auto strip = [&](int length, bool may_be_plural) {
            return is(w.minus(length)) || restore_weak_ending(w.minus(length), may_be_plural);
        };
        if (w.n >= 5 && w.ends(meem, alef) && among(w[-3], kaf, heh) && strip(3, true)) return true;
        if (w.n >= 4) {
            if (w[-2] == heh && among(w[-1], alef, meem, noon) && strip(2, true)) return true;
            if (w[-2] == kaf && among(w[-1], meem, noon) && strip(2, false)) return true;
            if (w[-2] == thal && among(w[-1], alef, yeh) && (w[-3] == alef ? strip(2, false) : is(w.minus(2))))
                return true;
        }
        if (w.n <= 2 || !among(w[-1], teh, kaf, heh, yeh)) return false;

        const bool is_plural = w.n >= 5 && w.ends(alef, teh);
        if (is_plural && is(w.minus(2))) return true;
        // With a leading lam this answer is final: lam comes off together with the plural ending,
        // or alone.
        if (is_plural && w[1] == lam) return is(w.inner(1, 2)) || is(w.after(1));
        // For a pronoun of one letter the restored ending is tried before the bare stem, the
        // reverse of the order in strip.
        return restore_weak_ending(w.minus(1), true) || (w.ends(yeh) && is(w.minus(1) + maksura)) || is(w.minus(1));
    }

    bool strip_relative_ending(const Word& w) {
        // Yeh at the very end, before teh marbuta, or before the plural yeh noon. At least two
        // letters must be left in front of it.
        const int length = w.ends(yeh) ? 1 : w.ends(yeh, marbuta) ? 2 : w.ends(yeh, yeh, noon) ? 3 : 0;
        return length > 0 && w.n >= length + 2 && lookup_with_final_variants(w.minus(length));
    }

    bool strip_feminine(const Word& w) {
        if (w.n >= 3 && w.ends(marbuta)) {
            const bool is_relative = w.n >= 4 && w[-2] == farsi_yeh;
            if (is_relative && is(w.minus(2))) return true;
            return w.n >= 5 && w[1] == lam ? is(w.inner(1, 1)) : !is_relative && is(w.minus(1));
        }
        if (w.n >= 4 && w.ends(yeh, noon)) return is(w.minus(2));
        // Ghain dad beh alef maksura, a feminine, leads to its masculine, ghain dad beh alef noon,
        // if the form without any ending is not listed.
        return w.n >= 2 && w.ends(maksura) && ((w.n >= 3 && is(w.minus(1))) || is(w.minus(1) + alef + noon));
    }

    bool undo_comparative(const Word& w) {
        if (w.n < 2 || w[1] != alef_hamza) return false;
        if (is(w.after(1))) return true;
        // Alef with hamza, ain, lam, alef maksura is tried as ain lam waw, ain lam yeh and ain
        // alef lam yeh.
        if (w.n >= 4 && w.ends(maksura))
            return is(w.inner(1, 1) + waw) || is(w.inner(1, 1) + yeh) || is(Text{w[2], alef} + w.inner(2, 1) + yeh);
        // Alef with hamza, kaf, beh, reh gives kaf beh yeh reh. A final dal or thal may stand for
        // a doubled letter, which is written out again: alef with hamza, sheen, dal gives sheen
        // dal yeh dal.
        return w.n >= 3 &&
               ((among(w[-1], dal, thal) && is(w.after(1) + yeh + w[-1])) || is(w.inner(1, 1) + yeh + w[-1]));
    }

    bool strip_stem_prefixes(const Word& w) {
        int start = 1;  // of the stem, as prefixes come off
        // Moves start even when the form is not listed. Later tests therefore look at the letters
        // from the new place on, and the closing case, which needs start to be 1, is for words in
        // which no prefix has matched.
        const auto from = [&](int place, const Text& form) {
            start = place;
            return is(form);
        };
        if (w[2] == alef && from(2, w[1] + w.after(2))) return true;
        if (among(w[1], alef_hamza, teh) && from(2, w.after(1))) return true;
        if (w.n >= 4) {
            if (w[1] == teh && w[3] == alef && from(3, w[2] + w.after(3))) return true;
            if (w[start] == alef && w[start + 1] == noon && from(3, w.after(2))) return true;
            if (w.n >= 5 && w[start] == alef && w[start + 1] == seen && w[start + 2] == teh && from(4, w.after(3)))
                return true;
            // Alef jeem teh meem ain gives jeem meem ain: the alef and the teh after the first
            // root letter come off together.
            if (w[start] == alef && w[start + 2] == teh && from(3, w[2] + w.after(3))) return true;
            if (w.n >= 5 && w[start] == alef && w[start + w.n - 3] == noon && from(2, w.inner(1, 3) + w[-2] + w[-1]))
                return true;
        }
        if (w[start] == alef && from(2, w.after(1))) return true;
        return start == 1 && w.ends(alef) && (is(w.minus(1)) || is(w.minus(1) + noon));
    }

    // Looks up forms made from the word, not the word as given, so a caller that wants that too
    // has to ask separately. The last resort is the word with a noon added.
    bool undo_derived_stem(const Word& w) {
        if (w.n >= 3 && strip_stem_prefixes(w)) return true;
        if (w.n <= 1) return false;
        if (w[1] == alef_hamza_below) {
            const Word plain(alef + w.after(1));
            const bool has_suffix = w.ends(yeh, marbuta) || w.ends(heh, meem) || w.ends(alef, teh);
            if (w.n >= 4 && has_suffix && is(plain.minus(2))) return true;
            // A lam in second place is taken for that of an article whose alef bears a hamza, and
            // both letters come off. Otherwise the alef is looked up without its hamza.
            if (w.n >= 4 && w[2] == lam ? is(w.after(2)) : is(plain.text()) || is(plain.minus(1))) return true;
        }
        return is(w.text() + noon);
    }

    // The words for "both", "self" and "same", written as one with the word after them.
    bool strip_leading_word(const Word& w) {
        const auto starts_with_self = [](const Word& rest) {
            // The length of five leaves at least two letters after the three that are stripped.
            return rest.n >= 5 && (rest.starts(noon, feh, seen) || rest.starts(ain, yeh, noon));
        };
        if (w.n >= 5 && w.starts(kaf, lam) && among(w[3], alef, yeh) && is(w.after(3))) return true;
        if (w.n >= 6 && w.starts(kaf, lam, teh) && among(w[4], alef, yeh) && is(w.after(4))) return true;
        if (starts_with_self(w) && is(w.after(3))) return true;
        return w[1] == alef_hamza && starts_with_self(w.after(1)) && is(w.after(4));
    }

    bool strip_particles(const Word& w) {
        if (w.n < 3) return false;
        if (among(w[-1], noon, waw, alef, yeh) && is(w.minus(1))) return true;
        if (among(w[-1], alef, yeh) && is(w.minus(1) + u'H')) return true;
        if (strip_leading_word(w) || (w.n >= 4 && w.starts(lam, lam) && is(w.after(2)))) return true;
        // A particle of one letter is tried together with an ending first, and alone after that.
        if (among(w[1], beh, teh, feh, kaf, lam, waw)) {
            if (((w.n >= 4 && w.ends(alef)) || w.ends(marbuta)) && is(w.inner(1, 1))) return true;
            if ((w.n >= 5 && w.ends(yeh, noon) && is(w.inner(1, 2))) || is(w.after(1))) return true;
        }
        return w.n >= 4 && w.ends(alef, hamza) &&
               (is(w.minus(2)) || is(w.minus(2) + maksura) || is(w.minus(2) + hamza));
    }

    bool undo_verbal_noun(const Word& w) {
        if (w.n >= 4) {
            // Teh ain lam yeh meem gives ain lam meem.
            if (w[1] == teh && w[-2] == yeh && is(w.inner(1, 2) + w[-1])) return true;
            if (w[1] == maksura && w.ends(marbuta) && is(w.inner(1, 1))) return true;
        }
        if (w.n >= 4 && w[-2] == alef) {
            // Alef noon kaf seen alef reh gives kaf seen reh. This comes before the test for a
            // lone alef, whose form would keep the noon.
            if (w.n >= 5 && w.starts(alef, noon) && is(w.inner(2, 2) + w[-1])) return true;
            if (among(w[1], alef_hamza_below, alef) && is(w.inner(1, 2) + w[-1])) return true;
            if (w[-3] == lam && is(w.minus(3) + w[-1])) return true;
        }
        if (w.n < 3) return false;
        if (w[-2] == alef && !w.ends(alef) && is(w.minus(2) + w[-1])) return true;
        return among(w[1], meem, yeh) && undo_derived_stem(w.after(1));
    }

    bool undo_past_tense(const Word& w) {
        if (w.n < 3) return false;
        // Before the ending a doubled last letter is written twice, and a final alef as waw.
        const auto strip = [&](int length, auto... doubled) {
            const Word stem(w.minus(length));
            return is(stem.text()) ||
                   (stem.n >= 3 &&
                    (among(stem[-1], doubled...) ? is(stem.minus(1)) : stem.ends(waw) && is(stem.minus(1) + alef)));
        };
        if (w.ends(teh) && strip(1, dal)) return true;
        if (w.n >= 4 && w[-2] == teh && among(w[-1], alef, meem, noon, yeh) && strip(2, dal, meem)) return true;
        if (w.n >= 5 && w.ends(teh, meem, alef) && strip(3, dal)) return true;
        if (w.n >= 4 && w.ends(alef) && among(w[-2], teh, noon, waw) && strip(2, dal)) return true;
        // Undoes two passives: qaf yeh lam gives qaf alef lam here, and qaf waw teh lam gives qaf
        // alef teh lam in the next step.
        if (w[-2] == yeh && is(w.minus(2) + alef + w[-1])) return true;
        return w[2] == waw && is(Text{w[1], alef} + w.after(2));
    }

    bool undo_present_tense(const Word& w) {
        if (w[1] == teh) {
            if (w.n >= 5 && (w.ends(waw, alef) || w.ends(yeh, noon)) && is(w.inner(1, 2))) return true;
            if (w.n >= 4 && among(w[-1], noon, yeh)) {
                if (is(w.inner(1, 1)) || (w.n >= 5 && w[-2] == waw && is(w.inner(1, 2) + alef))) return true;
                if (w.n >= 5 && w.ends(dal, noon) && is(w.inner(1, 2))) return true;
            }
        }
        if (w.n >= 5 && among(w[1], teh, yeh)) {
            // Yeh kaf teh beh waw noon gives kaf teh beh. Prefix and ending come off together; the
            // prefix alone is left to the last line.
            if ((w.ends(waw, alef) || w.ends(waw, noon) || w.ends(alef, noon)) && is(w.inner(1, 2))) return true;
            if (w.n >= 6 && w.ends(waw, alef, noon) && is(w.inner(1, 3) + alef)) return true;
        }
        return w.n >= 3 && among(w[1], alef_hamza, teh, noon, yeh) && is(w.after(1));
    }

    bool undo_derived_present(const Word& w) {
        if (!among(w[1], teh, yeh)) return w.n >= 3 && among(w[1], alef_hamza, noon) && undo_derived_stem(w.after(1));
        // undo_derived_stem knows many stems by their alef, so the prefix is first exchanged for
        // one: yeh jeem teh meem ain becomes alef jeem teh meem ain, which leads to jeem meem ain.
        if (undo_derived_stem(alef + w.after(1)) || (w.n >= 3 && undo_derived_stem(w.after(1)))) return true;
        if (w.n < 4) return false;

        // A waw after the prefix is read as the alef with hamza that begins the stem.
        const Word stem(w[2] == waw ? alef_hamza + w.after(2) : w.after(1));
        if (w[2] == waw && is(stem.text())) return true;
        if (w[-2] != noon) return undo_derived_stem(w.inner(1, 1));
        return is(stem.minus(w.n >= 5 && among(w[-3], alef, waw) ? 3 : 2));
    }

    bool undo_imperative(const Word& w) {
        if (w.n < 3 || w[1] != alef) return false;
        if (w.n >= 5 && w.ends(waw, alef) && (is(yeh + w.inner(1, 2) + maksura) || is(w.inner(1, 2)))) return true;
        if (w.n >= 5 && w.ends(dal, noon) && is(w.inner(1, 2))) return true;
        if (w.n >= 4) {
            if ((w.ends(alef) && is(w.inner(1, 1))) || (w[-2] == alef && is(w.inner(1, 2) + w[-1]))) return true;
            if (w.ends(yeh) && (is(yeh + w.inner(1, 1) + maksura) || (w.n >= 5 && is(w.inner(1, 1))))) return true;
        }
        // The alef is exchanged for the yeh of the present tense before it is simply dropped: alef
        // kaf teh beh is looked up as yeh kaf teh beh, then as kaf teh beh.
        return is(yeh + w.after(1)) || is(w.after(1));
    }

    bool undo_participle(const Word& w) {
        if (w.n <= 2) return false;
        if (w[1] == meem) {
            // Meem kaf teh waw beh gives kaf teh beh.
            if (w.n >= 4 && w[-2] == waw && is(w.inner(1, 2) + w[-1])) return true;
            if (w.n >= 4 && w.ends(yeh) && is(w.inner(1, 1) + maksura)) return true;
            if (is(alef + w.after(1)) || is(w.after(1))) return true;
        }
        return w[-2] == alef && (is(w.minus(2) + yeh + w[-1]) || is(w.minus(2) + waw + w[-1]));
    }

    bool strip_dual_and_plural(const Word& w) {
        if (w.n >= 3 && among(w[-1], alef, yeh, waw)) return is(w.minus(1));
        if (w.n < 4) return false;
        if (w.ends(yeh, noon)) return is(w.minus(2)) || is(w.minus(3) + maksura);
        // The singular may end in teh marbuta: kaf lam meem alef teh leads to kaf lam meem teh
        // marbuta.
        if (w.ends(alef, teh)) return is(w.minus(2)) || is(w.minus(2) + marbuta);
        if (!w.ends(alef, noon) && !w.ends(waw, noon)) return false;
        if (is(w.minus(2))) return true;

        if (w[-2] == waw) {
            if (w.n > 4 && w[1] == alef_hamza_below) return is(alef + w.inner(1, 2));
            return is(w.n > 4 && w[-3] == waw ? w.minus(3) + hamza : w.minus(2) + maksura);
        }
        if (w.n == 4) return false;
        // Before the dual ending a final alef or hamza may have become waw, and an alef maksura
        // yeh: ain sad waw alef noon gives ain sad alef, and feh teh yeh alef noon gives feh teh
        // alef maksura.
        if (w[-3] == waw) return is(w.minus(3) + alef) || is(w.minus(3) + hamza);
        return w[-3] == yeh && (is(w.minus(3) + maksura) || is(w.minus(3)));
    }

    bool undo_broken_pattern(const Word& w) {
        if (w.n >= 4) {
            if (w.ends(yeh, marbuta) && is(w.minus(2))) return true;
            if (w[1] == yeh && w[-2] == yeh && is(w.inner(1, 2) + alef + w[-1])) return true;
            if (w.n >= 5 && w.ends(marbuta) && w[-4] == yeh && is(w.minus(4) + w[-3] + w[-2])) return true;
            if (w.n >= 6 && w.ends(marbuta) && w[-3] == waw && w[2] == alef && is(w[1] + w.inner(2, 3) + w[-2]))
                return true;
            if (w[-2] == waw && w[-4] == alef && is(w[1] + w.inner(2, 2) + w[-1])) return true;
            if (w.ends(marbuta) && w[-3] == alef && is(w.minus(3) + w[-2])) return true;
        }
        // Reh jeem alef lam gives reh jeem lam.
        if (among(w[-2], alef, waw, yeh) && is(w.minus(2) + w[-1])) return true;
        // This and the last line undo diminutives. Meem feh yeh teh yeh hah gives meem feh teh
        // alef hah, and dal reh yeh heh meem gives dal reh heh meem.
        if (w.n >= 6 && w[-2] == yeh && w[-4] == yeh && is(Text{w[1], w[2]} + w.inner(3, 2) + alef + w[-1]))
            return true;
        return w.n == 5 && w[3] == yeh && is(Text{w[1], w[2], w[4], w[5]});
    }

    bool undo_noun_pattern(const Word& w) {
        if (w.n < 3) return false;
        if (w[2] == alef && (w[3] == dal ? is(Text{w[1], alef} + w.after(3)) : undo_derived_stem(w[1] + w.after(2))))
            return true;
        if (w[1] == meem) {
            if (undo_derived_stem(alef + w.after(1))) return true;
            if (w[-2] == waw ? is(w.minus(2) + w[-1]) : is(w.text() + maksura)) return true;
        }
        if (w[1] == meem && w[-2] != waw && w.n >= 4) {
            if (is(w.after(1))) return true;
            // A weak last letter is exchanged, yeh for alef maksura and waw for alef; after any
            // other letter an alef maksura is added. The meem comes off in both cases.
            const bool is_weak = among(w[-1], yeh, waw);
            if (!is_weak && w[-2] == yeh) return undo_derived_stem(w.inner(1, 2) + alef + w[-1]);
            if (is(is_weak ? w.inner(1, 1) + (w.ends(yeh) ? maksura : alef) : w.after(1) + maksura)) return true;
        }
        if (!w.ends(yeh)) return undo_broken_pattern(w);
        // A word ending in yeh does not reach undo_broken_pattern; its yeh is dropped or exchanged
        // instead.
        return undo_derived_stem(w.minus(1)) || is(w.minus(1) + marbuta) || undo_derived_stem(w.minus(1) + alef);
    }

    // Hamzas and the dots of teh marbuta are often left out or misplaced.
    bool respell(const Word& w) {
        // Stands last in inner_rules, so a mere change of spelling counts only when no other rule
        // has found a form.
        if (w.n < 2) return false;
        if (w[1] == alef_madda && is(alef_hamza_below + w.after(1))) return true;
        if (among(w[1], alef_hamza_below, alef)) {
            const Word with_hamza(alef_hamza + w.after(1));
            if (w[-2] == yeh && among(w[-1], alef, marbuta) && is(with_hamza.minus(1))) return true;
            if (is(with_hamza.text()) || (w.n >= 3 && w.ends(maksura) && is(with_hamza.minus(1)))) return true;
        }
        if (w[1] == alef_hamza && is(alef + w.after(1))) return true;
        return (w.ends(alef_hamza) && is(w.minus(1) + alef)) || (w.ends(marbuta) && is(w.minus(1) + heh));
    }

    const std::function<bool(std::u16string_view)>& is_listed_;
    std::optional<Text> found_;
};

}  // namespace

std::optional<std::u16string> find_listed_form(std::u16string_view word,
                                               const std::function<bool(std::u16string_view)>& is_listed) {
    // The matcher lives for this call alone, so its reference to is_listed stays valid, and it
    // works on a copy of the word.
    return ArabicMorphology(is_listed).match(Text(word));
}

std::optional<std::u16string> match_affix_rules(const WordLexicon& lexicon, std::u16string_view word) {
    // Any answer of the lexicon other than Lookup::Found counts as not listed.
    return find_listed_form(word,
                            [&](std::u16string_view form) { return lexicon.lookup_utf16(form) == Lookup::Found; });
}

}  // namespace pg::ocr::script::arabic
