/*
 * Looks letters up by scanning two constant tables, so the pointers returned stay valid for the
 * whole run and need no freeing.
 */
#include "ocr/script/complex/arabic/letters.h"

namespace pg::ocr::script::arabic {
namespace {

constexpr Letter kLetters[] = {
    kHamza,
    kAlefMadda,
    kAlefHamzaAbove,
    kWawHamza,
    kAlefHamzaBelow,
    kYehHamza,
    kAlef,
    kBeh,
    kTehMarbuta,
    kTeh,
    kTheh,
    kJeem,
    kHah,
    kKhah,
    kDal,
    kThal,
    kReh,
    kZain,
    kSeen,
    kSheen,
    kSad,
    kDad,
    kTah,
    kZah,
    kAin,
    kGhain,
    kFeh,
    kQaf,
    kKaf,
    kLam,
    kMeem,
    kNoon,
    kHeh,
    kWaw,
    kAlefMaksura,
    kYeh,
    kLamAlefMadda,
    kLamAlefHamzaAbove,
    kLamAlefHamzaBelow,
    kLamAlef,
};

// These are copies, so an alef here has another address than in kLetters: compare letters by base,
// not by pointer.
constexpr struct {
    Letter fused;
    Letter alef;
} kLamAlefs[] = {
    {kLamAlefMadda, kAlefMadda},
    {kLamAlefHamzaAbove, kAlefHamzaAbove},
    {kLamAlefHamzaBelow, kAlefHamzaBelow},
    {kLamAlef, kAlef},
};

}  // namespace

const Letter* find_letter(char16_t character) {
    // The letters' forms neither overlap nor leave gaps from U+FE80 to U+FEFC, so the order of the
    // table does not matter.
    for (const Letter& letter : kLetters)
        if (letter.base == character || letter.all().contains(character)) return &letter;
    return nullptr;
}

const Letter* alef_within(char16_t lam_alef) {
    for (const auto& pair : kLamAlefs)
        if (pair.fused.all().contains(lam_alef)) return &pair.alef;
    return nullptr;
}

const Letter* lam_alef_with(char16_t alef) {
    // Only the base matches: U+0627 gives kLamAlef, but its final form U+FE8E gives null.
    for (const auto& pair : kLamAlefs)
        if (pair.alef.base == alef) return &pair.fused;
    return nullptr;
}

}  // namespace pg::ocr::script::arabic
