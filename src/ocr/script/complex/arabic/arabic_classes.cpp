/*
 * Decides which character classes a segmented Arabic glyph is compared with, so that its position
 * and marks narrow the choice before any matching. subset_for turns the segmenter's findings into
 * a Subset, and candidate_classes gives that subset as a ready list of ids. The ids come from the
 * one table behind arabic_classes(), which is built on first use, as the lists are. Ligatures take
 * a separate path: they stand in a fixed array whose order is their numbering, and
 * candidate_ligatures filters it afresh for a glyph. Spans and pointers handed out refer to static
 * storage and stay valid while the program runs.
 */
#include "ocr/script/complex/arabic/arabic_classes.h"

#include <array>
#include <initializer_list>
#include <span>

namespace pg::ocr::script::arabic {
namespace {

using enum Position;
using enum Ligature::Marks;

// In the order of the model's classes.
constexpr Ligature kLigatures[] = {
    {u'\uFC08', u"بم", Isolated},        {u'\uFC09', u"بى", Isolated},        {u'\uFC0A', u"بي", Isolated},
    {u'\uFC0E', u"تم", Isolated},        {u'\uFC10', u"تي", Isolated},        {u'\uFC12', u"ثم", Isolated},
    {u'\uFC31', u"فى", Isolated},        {u'\uFC32', u"في", Isolated},        {u'\uFC3F', u"لج", Isolated},
    {u'\uFC40', u"لح", Isolated, Plain}, {u'\uFC41', u"لخ", Isolated},        {u'\uFC42', u"لم", Isolated, Plain},
    {u'\uFC43', u"لى", Isolated, Plain}, {u'\uFC44', u"لي", Isolated},        {u'\uFC4E', u"نم", Isolated},
    {u'\uFC4F', u"نى", Isolated},        {u'\uFC50', u"ني", Isolated},        {u'\uFC58', u"يم", Isolated},
    {u'\uFC59', u"يى", Isolated},        {u'\uFC6A', u"بر", Final, Either},   {u'\uFC6D', u"بن", Final, Either},
    {u'\uFC6E', u"بى", Final, Either},   {u'\uFC6F', u"بي", Final, Either},   {u'\uFC70', u"تر", Final, Either},
    {u'\uFC73', u"تن", Final, Either},   {u'\uFC74', u"تى", Final, Either},   {u'\uFC75', u"تي", Final, Either},
    {u'\uFC8E', u"نى", Final, Either},   {u'\uFC8F', u"ني", Final, Either},   {u'\uFC91', u"ير", Final, Either},
    {u'\uFC94', u"ين", Final, Either},   {u'\uFC95', u"يى", Final, Either},   {u'\uFC9C', u"بج", Initial},
    {u'\uFC9D', u"بح", Initial},         {u'\uFC9E', u"بخ", Initial},         {u'\uFC9F', u"بم", Initial},
    {u'\uFCA1', u"تج", Initial},         {u'\uFCA2', u"تح", Initial},         {u'\uFCA3', u"تخ", Initial},
    {u'\uFCA4', u"تم", Initial},         {u'\uFCA6', u"ثم", Initial},         {u'\uFCA8', u"جم", Initial},
    {u'\uFCAA', u"حم", Initial, Plain},  {u'\uFCAC', u"خم", Initial, Either}, {u'\uFCB0', u"سم", Initial, Plain},
    {u'\uFCC9', u"لج", Initial},         {u'\uFCCA', u"لح", Initial, Plain},  {u'\uFCCB', u"لخ", Initial},
    {u'\uFCCC', u"لم", Initial, Plain},  {u'\uFCCD', u"له", Initial, Plain},  {u'\uFCCE', u"مج", Initial},
    {u'\uFCCF', u"مح", Initial, Plain},  {u'\uFCD0', u"مخ", Initial},         {u'\uFCD1', u"مم", Initial, Plain},
    {u'\uFCD2', u"نج", Initial},         {u'\uFCD3', u"نح", Initial},         {u'\uFCD4', u"نخ", Initial},
    {u'\uFCD5', u"نم", Initial},         {u'\uFCD8', u"هم", Initial, Plain},  {u'\uFCDA', u"يج", Initial},
    {u'\uFCDB', u"يح", Initial},         {u'\uFCDC', u"يخ", Initial},         {u'\uFCDD', u"يم", Initial},
    {u'\uFD30', u"شم", Initial},         {u'\uFD88', u"لمح", Initial, Plain}, {u'\uFC8B', u"نز", Final, Either},
    {u'\uFCA0', u"به", Initial},         {u'\uFCA5', u"ته", Initial},         {u'\uFCD6', u"نه", Initial},
    {u'\uFDC8', u"لمج", Initial},
};

// The isolated forms of fathatan, dammatan, fatha, damma, shadda and sukun.
constexpr std::u16string_view kVowelSigns = u"\uFE70\uFE72\uFE76\uFE78\uFE7C\uFE7E";

// Must not call arabic_classes(), directly or through a helper: it runs while that function's
// static table is being initialised, and entering the function again at that point is undefined
// behaviour.
ClassTable make_classes() {
    ClassTable table(Script::Arabic);
    table.add_each(u"«»", ClassKind::Sign);
    // The range includes its last form, so that form must lie below U+FFFF; otherwise the 16-bit
    // counter would wrap to zero and the loop would never end. The digit loop has the same limit.
    for (char16_t form = kPresentationForms.first; form <= kPresentationForms.last; ++form)
        table.add({&form, 1}, ClassKind::CaselessLetter);
    for (char16_t digit = kIndicDigits.first; digit <= kIndicDigits.last; ++digit)
        table.add({&digit, 1}, ClassKind::Digit);
    table.add_each(kVowelSigns, ClassKind::CaselessLetter);
    for (const char16_t sign : {kComma, kSemicolon, kQuestionMark, kPercent}) table.add({&sign, 1}, ClassKind::Sign);
    table.add_confusable_groups(kLatinConfusableGroups);
    return table;
}

// The letters that bear dots, a hamza or a madda, in the order in which the isolated and the final lists of marked
// letters take them.
constexpr Letter kMarkedLetters[] = {kAlefMadda,
                                     kAlefHamzaAbove,
                                     kWawHamza,
                                     kAlefHamzaBelow,
                                     kYehHamza,
                                     kBeh,
                                     kTehMarbuta,
                                     kTeh,
                                     kTheh,
                                     kJeem,
                                     kKhah,
                                     kThal,
                                     kZain,
                                     kSheen,
                                     kDad,
                                     kZah,
                                     kGhain,
                                     kFeh,
                                     kQaf,
                                     kKaf,
                                     kNoon,
                                     kYeh,
                                     kLamAlefMadda,
                                     kLamAlefHamzaAbove,
                                     kLamAlefHamzaBelow};

// Collects class ids in the order in which they are added, without removing duplicates. Each call
// of with returns the builder itself, so that calls can be chained, and the conversion lets
// make_subset return a chain as a vector.
class SubsetBuilder {
public:
    SubsetBuilder& with(std::u16string_view characters) {
        for (const char16_t character : characters) ids_.push_back(arabic_classes()[character].id);
        return *this;
    }
    // letter.in(position) picks the form whose class is listed, so one list of letters can serve
    // several positions, as kMarkedLetters does for isolated and final glyphs.
    SubsetBuilder& with(Position position, std::span<const Letter> letters) {
        for (const Letter& letter : letters) ids_.push_back(arabic_classes()[letter.in(position)].id);
        return *this;
    }
    // The span refers to the temporary array behind the braced list. That is sound because the ids
    // are copied out before the call returns.
    SubsetBuilder& with(Position position, std::initializer_list<Letter> letters) {
        return with(position, std::span(letters.begin(), letters.size()));
    }
    operator std::vector<ClassId>() const { return ids_; }

private:
    std::vector<ClassId> ids_;
};

// The plain lists end with the dotted letters whose dots most often touch them.
std::vector<ClassId> make_subset(Subset subset) {
    SubsetBuilder list;
    switch (subset) {
        case Subset::IsolatedPlain:
            return list.with(u"abcdefghklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789@#$&()+[{]}<>/\\|«»")
                .with(Isolated, {kHamza, kAlef, kHah, kDal, kReh, kSeen, kSad, kTah, kAin, kLam, kMeem, kHeh, kWaw,
                                 kAlefMaksura, kLamAlef})
                .with(u"٠١٢٣٤٥٦٧٨٩،")
                .with(Isolated, {kAlefHamzaBelow, kBeh, kTehMarbuta, kKhah, kSheen, kDad, kGhain, kFeh, kQaf, kYeh,
                                 kLamAlefHamzaAbove, kLamAlefHamzaBelow});
        case Subset::FinalPlain:
            return list
                .with(Final, {kAlef, kHah, kDal, kReh, kSeen, kSad, kTah, kAin, kLam, kMeem, kHeh, kWaw, kAlefMaksura,
                              kLamAlef})
                .with(Final, {kWawHamza, kTehMarbuta, kKhah, kSheen, kDad, kGhain, kFeh, kQaf, kYeh, kLamAlefHamzaAbove,
                              kLamAlefHamzaBelow});
        case Subset::InitialPlain:
            // Besides initial forms this offers an isolated waw, and the medial list adds a final
            // reh as well. The class that is chosen can therefore have another position than the
            // glyph, and must not be used to infer it.
            return list.with(Initial, {kHah, kSeen, kSad, kTah, kAin, kKaf, kLam, kMeem, kHeh})
                .with(Initial, {kTeh, kTheh, kKhah, kSheen, kDad, kGhain, kFeh, kQaf})
                .with(Isolated, {kWaw});
        case Subset::MedialPlain:
            return list.with(Medial, {kHah, kSeen, kSad, kTah, kAin, kKaf, kLam, kMeem, kHeh})
                .with(Medial, {kBeh, kTeh, kTheh, kKhah, kSheen, kDad, kGhain, kFeh, kQaf, kNoon, kYeh})
                .with(Final, {kReh})
                .with(Isolated, {kWaw});
        case Subset::IsolatedMarked:
            // The bare lam-alef closes the list, so that a glyph with marks can still be read as
            // the form without any. The final list ends the same way.
            return list.with(u"ij!%=;:?").with(Isolated, kMarkedLetters).with(u"؛؟٪").with(Isolated, {kLamAlef});
        case Subset::FinalMarked: return list.with(Final, kMarkedLetters).with(Final, {kLamAlef});
        case Subset::InitialMarked:
        case Subset::MedialMarked:
            // Both positions take the same letters; just the form that is looked up differs.
            return list.with(
                subset == Subset::InitialMarked ? Initial : Medial,
                {kYehHamza, kBeh, kTeh, kTheh, kJeem, kKhah, kSheen, kDad, kZah, kGhain, kFeh, kQaf, kNoon, kYeh});
        case Subset::Small:
        case Subset::SmallWide:
            // Hamza is the one letter here. The rest are signs and the Arabic-Indic zero, and the
            // underscore, equals sign and tilde are offered to wide glyphs alone.
            return list.with(u"`^*-'\",.")
                .with(subset == Subset::SmallWide ? u"_=~" : u"")
                .with(u"«»")
                .with(Isolated, {kHamza})
                .with(u"٠،");
    }
    // Reached only with a value that is no enumerator, since every enumerator returns from the
    // switch.
    return {};
}

}  // namespace

const ClassTable& arabic_classes() {
    // Built by the first caller; other threads that arrive meanwhile wait until it is complete.
    static const ClassTable table = make_classes();
    return table;
}

// The sum relies on both halves of Subset listing isolated, final, initial and medial in that
// order, and on Position numbering them 0 to 3 alike. A final glyph with marks gives 4 + 1 = 5,
// which is FinalMarked. Reordering either enum would silently select wrong lists.
Subset subset_for(Position position, bool has_marks) {
    const Subset isolated = has_marks ? Subset::IsolatedMarked : Subset::IsolatedPlain;
    return static_cast<Subset>(static_cast<int>(isolated) + static_cast<int>(position));
}

Subset subset_for(const GlyphNode& letter, GlyphSize typical) {
    const ComplexGlyphNode& glyph = traits(letter);
    // Sizes are doubled rather than halved, so no rounding occurs. With a typical size of 40 high
    // and 20 wide, an isolated glyph 20 high counts as small, and as wide from a width of 11.
    // Marks play no part once a glyph is small.
    if (glyph.position == Isolated && 2 * letter.height() <= typical.height)
        return 2 * letter.width() > typical.width ? Subset::SmallWide : Subset::Small;
    return subset_for(glyph.position, glyph.has_marks());
}

std::span<const ClassId> candidate_classes(Subset subset) {
    static const auto lists = [] {
        // The length is taken from SmallWide, so that must stay the last enumerator: one added
        // after it would get no list and be read out of bounds.
        std::array<std::vector<ClassId>, static_cast<int>(Subset::SmallWide) + 1> all;
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = make_subset(static_cast<Subset>(i));
        return all;
    }();
    return lists[static_cast<int>(subset)];
}

std::span<const Ligature> ligatures() {
    return kLigatures;
}

// The result points into kLigatures, so its distance from ligatures().data() is its place there.
const Ligature* find_ligature(char16_t code) {
    const auto found = std::ranges::find(kLigatures, code, &Ligature::code);
    return found == std::end(kLigatures) ? nullptr : found;
}

std::vector<ClassId> candidate_ligatures(const GlyphNode& letter) {
    const ComplexGlyphNode& glyph = traits(letter);
    std::vector<ClassId> ids;
    // A glyph with marks is refused the Plain entries and one without marks the Marked ones;
    // Either passes both ways. An initial glyph without marks is thus offered U+FCCA (Plain) and
    // U+FCAC (Either), but not U+FC9C (Marked).
    for (int i = 0; i < std::ssize(kLigatures); ++i)
        if (kLigatures[i].position == glyph.position && kLigatures[i].marks != (glyph.has_marks() ? Plain : Marked))
            ids.push_back(class_at(i));
    return ids;
}

}  // namespace pg::ocr::script::arabic
