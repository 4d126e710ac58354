#include "tools/train/alphabetic/drawing/class_recipes.h"

#include <numeric>

#include "ocr/script/classify/model_set.h"

namespace pg::train {
namespace {

using namespace ocr::script;
using ocr::Script;

// Pairs of a Latin letter and the native letter that every font draws the same.
constexpr std::u16string_view kCyrillicHomoglyphs = u"aаAАBВcсCСeеEЕHНMМoоOОpрPРTТxхXХyу";
constexpr std::u16string_view kGreekHomoglyphs = u"AΑBΒEΕZΖHΗIΙKΚMΜNΝoοOΟPΡTΤYΥXΧ";

// Pairs that many fonts draw alike; the italic Cyrillic letters are among them.
constexpr std::u16string_view kLookalikes = u"o0l|lIlı',-_KК3ЗbьuиnпmтgдvνlΙıιuυ";

constexpr std::u16string_view kUncommonSigns = u"[]@#$%&*+=/1";
constexpr std::u16string_view kRareSigns = u"`~^_{}|\\<>™©®¥µÞþÐðĺĹ";

// In a Greek or Russian line a Latin letter is the exception.
constexpr int kHomoglyphHandicap = 20;
// Only a glyph whose runner-up lags far behind is trusted to show where the line's rows are.
constexpr int kAnchorHomoglyphHandicap = 500;
constexpr int kForeignHandicap = 120;
constexpr int kRareHandicap = 240;
constexpr int kUncommonHandicap = 100;
constexpr int kCapitalHandicap = 130;
constexpr int kSecondChoiceHandicap = 360;  // all but decides against the class

class TwinGroups {
public:
    explicit TwinGroups(int count) : group_(count) { std::iota(group_.begin(), group_.end(), 0); }

    int of(const GlyphClass& cls) const { return group_[index_of(cls.id)]; }
    void join(const GlyphClass& a, const GlyphClass& b) { std::ranges::replace(group_, of(b), of(a)); }

private:
    std::vector<int> group_;
};

void for_each_pair(const ClassTable& classes, std::u16string_view pairs, auto visit) {
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        const GlyphClass* first = classes.find(pairs[i]);
        const GlyphClass* second = classes.find(pairs[i + 1]);
        if (first && second) visit(*first, *second);
    }
}

// The small letter that differs from this capital mainly in size, if there is one.
const GlyphClass* small_form(const ClassTable& classes, const GlyphClass& capital) {
    if (!capital.is_capital()) return nullptr;
    const bool is_extended_latin =
        (capital.character >= u'Ā' && capital.character <= u'ư') || capital.character >= u'Ạ';
    const GlyphClass* small = classes.find(static_cast<char16_t>(capital.character + (is_extended_latin ? 1 : 0x20)));
    if (!small || !small->is_small()) return nullptr;
    const bool are_alike = small->attributes.has(position::CaseShared) || classes.in_confusable_group(capital, *small);
    return are_alike ? small : nullptr;
}

int handicap(const ClassTable& classes, const GlyphClass& cls) {
    if (cls.is(u'|')) return kSecondChoiceHandicap;
    if (cls.is_any(kRareSigns)) return kRareHandicap;
    if (cls.is_any(kUncommonSigns)) return kUncommonHandicap;
    if (is_among(classes.script(), Script::Greek, Script::Russian) && cls.is_letter() && cls.character <= u'z')
        return kForeignHandicap;
    const GlyphClass* small = small_form(classes, cls);
    if (cls.is_any(u"Iİ")) return kRareHandicap;
    if (!small) return cls.is(u'0') ? kCapitalHandicap : 0;
    // Its place on the line can turn "ş" into "Ş", but never back: the capital fits wherever the small letter does.
    const bool never_demoted = cls.attributes.has(small->attributes) && cls.attributes != small->attributes;
    return never_demoted ? kSecondChoiceHandicap : kCapitalHandicap;
}

}  // namespace

std::vector<ClassRecipe> class_recipes(const ClassTable& classes) {
    std::vector<ClassRecipe> recipes;
    TwinGroups twins(classes.size());
    for (const GlyphClass& cls : classes) {
        recipes.push_back({.handicap = handicap(classes, cls), .most_prototypes = cls.is(u'|') ? 2 : kMostPrototypes});
        // "ó" is as tall as "Ó", so only their proportions tell them apart, and those must be learnt.
        const GlyphClass* small = small_form(classes, cls);
        if (small && !small->attributes.has(position::Tall)) twins.join(cls, *small);
    }
    for_each_pair(classes, kLookalikes, [&](const GlyphClass& a, const GlyphClass& b) { twins.join(a, b); });
    for (std::u16string_view homoglyphs : {kCyrillicHomoglyphs, kGreekHomoglyphs}) {
        for_each_pair(classes, homoglyphs, [&](const GlyphClass& latin, const GlyphClass& native) {
            twins.join(latin, native);
            const int lag = native.anchor ? kAnchorHomoglyphHandicap : handicap(classes, native) + kHomoglyphHandicap;
            recipes[index_of(latin.id)] = {.same_as = index_of(native.id), .handicap = lag};
        });
    }
    for (const GlyphClass& cls : classes) recipes[index_of(cls.id)].twin_group = twins.of(cls);
    return recipes;
}

std::u32string printed_forms(char16_t character) {
    switch (character) {
        case u'\'': return U"'’’‘";
        case u'"': return U"\"“”";
        case u'-': return U"---–—";
        case u'Ş': return U"ŞȘ";
        case u'ş': return U"şș";
        case u'Ţ': return U"ŢȚ";
        case u'ţ': return U"ţț";
        default: return {character};
    }
}

double sample_share(const GlyphClass& cls) {
    if (cls.is_any(kRareSigns)) return 0.5;
    const bool is_plain_small =
        cls.is_small() && (cls.character <= u'z' || (cls.character >= u'ά' && cls.character <= u'я'));
    if (cls.is_any(u"il")) return 4;
    if (is_plain_small) return 2.5;
    if (cls.is_small() || cls.is_any(u".,'-")) return 1.7;
    const bool is_accented_capital =
        cls.is_capital() && (cls.character < u'Α' || cls.character > u'Я') && cls.character > u'Z';
    return is_accented_capital ? 0.6 : 1;
}

}  // namespace pg::train
