/*
 * Turns the word list into class frequencies, and these into training recipes and printing shares.
 * All the vectors have one entry per class in the order of the class table, which is how the
 * cutter and the models match them up.
 */
#include "tools/train/thai/thai_recipes.h"

#include <algorithm>
#include <cmath>

#include "ocr/script/complex/thai/thai_classes.h"

namespace pg::train {
namespace {

using namespace ocr::script;
using namespace ocr::script::thai;

constexpr double kCommon = 2000;  // in a million
constexpr int kMostHandicap = 300;
constexpr std::u16string_view kRareSigns = u"`~^_{}|\\<>《》「」๏๚๛ฃฅฦๅ";
constexpr std::u16string_view kTwins[] = {u"cC", u"oO0๐", u"pP", u"sSร", u"nท", u"uUน", u"vV",
                                          u"wW", u"xX",   u"zZ", u"lI|", u"',", u"-_"};

int handicap_for(double frequency) {
    // A frequency of 0 would give 380 and is capped at 300, 99 gives 149, and from 1999 on there
    // is no handicap. Adding 1 avoids a division by zero.
    return std::clamp(static_cast<int>(50 * std::log(kCommon / (frequency + 1))), 0, kMostHandicap);
}

int handicap(const GlyphClass& cls, double frequency) {
    // Tested first, because a rare sign could also pass one of the milder tests below.
    if (cls.is_any(kRareSigns)) return kMostHandicap + 100;
    if (cls.is_any(u"ๆฯ.,-()\"")) return 50;
    if (cls.is_digit() || cls.is_sign()) return 130;
    return cls.is_capital() ? 170 : cls.is_small() ? 100 : handicap_for(frequency);
}

}  // namespace

std::vector<double> class_frequencies(const WordSource& words) {
    const ClassTable& classes = thai_classes();
    std::vector<double> counts(classes.size());
    double total = 0;
    for (const std::u32string& entry : words.words()) {
        const std::u16string word(entry.begin(), entry.end());
        // Each step takes one character with the marks that follow it. The total also counts units
        // without a class, so frequencies are shares of all glyphs.
        for (std::size_t start = 0, end = 1; start < word.size(); start = end++, ++total) {
            while (end < word.size() && (is_upper_mark(word[end]) || is_lower_mark(word[end]))) ++end;
            if (const GlyphClass* cls = classes.find(word.substr(start, end - start))) ++counts[index_of(cls->id)];
        }
    }
    for (double& count : counts) count *= 1e6 / total;
    // A ring stays on its consonant when it touches the tone mark, which no spelling shows.
    for (const GlyphClass& cls : classes)
        if (classes.sequence(cls.id).find(kNikhahit) != std::u16string_view::npos) counts[index_of(cls.id)] += 100;
    return counts;
}

std::vector<ClassRecipe> glyph_recipes(const std::vector<double>& frequencies) {
    const ClassTable& classes = thai_classes();
    std::vector<ClassRecipe> recipes;
    for (const GlyphClass& cls : classes) {
        const double frequency = frequencies[index_of(cls.id)];
        // Sequences get 2, 4 or 6 prototypes, single characters 5 or 10.
        const int of_stack = frequency > 500 ? 6 : frequency > 30 ? 4 : 2;
        const int of_single = frequency > 100 || cls.is_small() ? 10 : 5;
        recipes.push_back(
            {.handicap = handicap(cls, frequency), .most_prototypes = cls.is_sequence ? of_stack : of_single});
    }
    // The first character of a string names the group, and it belongs to the group itself.
    for (std::u16string_view twins : kTwins)
        for (char16_t twin : twins) recipes[index_of(classes[twin].id)].twin_group = index_of(classes[twins[0]].id);
    return recipes;
}

std::vector<ClassRecipe> mark_recipes(const std::vector<double>& frequencies) {
    const ClassTable& classes = thai_classes();
    // Sums the frequencies of all stacks with the same upper marks. Classes that carry none stay
    // at 0 and get the full handicap, but keep their entry so that indices still fit.
    std::vector<double> of_marks(classes.size());
    for (const GlyphClass& cls : classes)
        if (const auto carrier = carrier_of(upper_marks(classes.sequence(cls.id))))
            of_marks[index_of(*carrier)] += frequencies[index_of(cls.id)];
    std::vector<ClassRecipe> recipes;
    for (double frequency : of_marks) recipes.push_back({.handicap = handicap_for(frequency)});
    return recipes;
}

std::vector<double> sample_shares(const std::vector<double>& frequencies) {
    std::vector<double> shares;
    for (const GlyphClass& cls : thai_classes()) {
        const double least = cls.is_sequence ? 1 : cls.is_any(kRareSigns) ? 2 : cls.is_small() ? 20 : 8;
        // The root dampens the spread: a stack at 10000 in a million gets 21 and an unseen one 1,
        // so rare classes are still printed.
        shares.push_back(least + std::sqrt(frequencies[index_of(cls.id)]) / 5);
    }
    return shares;
}

}  // namespace pg::train
