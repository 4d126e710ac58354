// The class tables of the seven alphabetic scripts. The order of the classes is that of the trained models.
// Mind that the Greek and Cyrillic lists hold letters that look Latin.

#include <stdexcept>

#include "ocr/script/glyph/class_table.h"

namespace pg::ocr::script {
namespace {

using namespace position;

// Sets both flags, so an anchor is a weak anchor too. The common traits keep the same rule: their
// anchor characters all recur in their weak list.
void make_anchor(GlyphClass& cls) {
    cls.anchor = cls.weak_anchor = true;
}
void make_easy_override(GlyphClass& cls) {
    cls.easy_override = true;
}
// The shared traits leave "o" and "O" without this flag; all the tables below except the English
// one add it to them.
void make_slanted(GlyphClass& cls) {
    cls.shows_slant = true;
}

ClassTable english() {
    ClassTable table(Script::English);
    // New classes are numbered on from the 94 shared ones, so "™" takes index 94 and "¥" index 97.
    // They must be added before any call below names them, because looking up an unknown character
    // throws.
    table.add_each(u"™©®¥", ClassKind::Sign);
    table.set_attributes(u"©®", XHeightBody);
    table.set_attributes(u"¥", Tall);
    table.set_attributes(u"™", HighMark | SmallMark);
    table.add_confusable_groups(kLatinConfusableGroups);
    // Appends "™" to the shared small glyphs. The SmallMark flag alone would not do that, since
    // the lists and the attributes are kept apart.
    table.add_small_classes(u"™");
    table.add_small_wide_classes(u"™");
    return table;
}

ClassTable east_european() {
    ClassTable table(Script::EastEuropean);
    table.add_each(u"ŠŚŤŽŹ", ClassKind::Capital);
    table.add_each(u"šśťžź", ClassKind::Small);
    table.add_each(u"ŁĄŞŻ", ClassKind::Capital);
    table.add_each(u"łµąş", ClassKind::Small);
    table.add_each(u"Ľ", ClassKind::Capital);
    table.add_each(u"ľż", ClassKind::Small);
    // "ß" closes the run of capitals and so gets the kind Capital. The kind comes from the call,
    // not from the character.
    table.add_each(u"ŔÁÂĂÄĹĆÇČÉĘËĚÍÎĎĐŃŇÓÔŐÖŘŮÚŰÜÝŢß", ClassKind::Capital);
    table.add_each(u"ŕáâăäĺćçčéęëěíîďđńňóôőöřůúűüýţ", ClassKind::Small);
    table.set_attributes(u"ŤŁĽľŔÁÂĂÄĹÉËĚĎĐŃŇŘŮÚŰÜÝßŕáâăäéëěďđńňřůúűü", Tall);
    table.set_attributes(u"ŠŚŽŹšśžźŻżĆČÓÔŐÖćčóôőö", Tall | CaseShared);
    table.set_attributes(u"ť", Tall | XHeightBody);
    table.set_attributes(u"µąęţ", Descender);
    table.set_attributes(u"şç", Descender | CaseShared);
    table.set_attributes(u"ĄĘŢý", Descender | Tall);
    table.set_attributes(u"ŞÇ", Descender | Tall | CaseShared);
    table.set_attributes(u"łÍÎĺíî", Narrow | Tall);
    table.edit(u"ß", make_anchor);
    // This and the other edits only switch flags on, so their order among themselves is free, and
    // a letter in several lists collects all the flags.
    table.edit(u"ŠŚŽŹšśžźŞŻşĆÇČÓÔŐÖćçčóôőö", make_easy_override);
    table.edit(u"oO", make_slanted);
    table.add_confusable_groups(kLatinConfusableGroups);
    // Extends the Latin groups without touching them: no character here has a group there. "B"
    // gains "ß" as its only mate, and "i" gets "Í", "ĺ" and "í".
    table.add_confusable_groups(u"kK Bß Šš Śś Žž ŹźŻż Şş Ćć Çç Čč iÍĺí Óó Ôô ŐÖőö");
    return table;
}

ClassTable greek() {
    ClassTable table(Script::Greek);
    table.add_each(u"ΆΈΉΊΌΎΏ", ClassKind::Capital);
    // One call gives one kind, so the small "ΐ" needs a call of its own between two runs of
    // capitals. It has index 101, after the seven accented capitals at 94 to 100. Moving it to the
    // other small letters would shift the index of each capital in the next run.
    table.add_each(u"ΐ", ClassKind::Small);
    table.add_each(u"ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩΪΫ", ClassKind::Capital);
    table.add_each(u"άέήίΰαβγδεζηθικλμνξοπρςστυφχψωϊϋόύώ", ClassKind::Small);
    table.add_each(u"«»", ClassKind::Sign);
    table.set_attributes(u"αενσυω", XHeightBody);
    table.set_attributes(u"κοπτ", XHeightBody | CaseShared);
    table.set_attributes(u"ΆΈΉΌΎΏΐΑΒΓΔΕΖΗΛΜΝΞΣΥΩΫάέΰδλϊϋόύώ", Tall);
    table.set_attributes(u"ΘΚΟΠΡΤΦΧΨθ", Tall | CaseShared);
    table.set_attributes(u"γημς", Descender);
    table.set_attributes(u"ρφχ", Descender | CaseShared);
    table.set_attributes(u"ήβζξ", Descender | Tall);
    table.set_attributes(u"ψ", Descender | Tall | CaseShared);
    table.set_attributes(u"ι", Narrow | XHeightBody | CaseShared);
    table.set_attributes(u"Ίί", Narrow | Tall);
    table.set_attributes(u"ΙΪ", Narrow | Tall | CaseShared);
    // The same flags as "-" has in the shared table, and below the quotes also join both small
    // lists. The Russian and Vietnamese tables give them XHeightBody alone and leave them out of
    // those lists.
    table.set_attributes(u"«»", MiddleMark | FlatMark | SmallMark | XHeightBody);
    // Makes each Greek letter at least a weak anchor. The next edit raises a part of them to full
    // anchors; letters such as "Γ", "Θ" and "Κ" stay weak.
    table.edit(u"ΆΈΉΊΌΎΏΐΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩΪΫάέήίΰαβγδεζηθικλμνξοπρςστυφχψωϊϋόύώ",
               [](GlyphClass& cls) { cls.weak_anchor = true; });
    table.edit(u"ΆΈΉΊΌΎΏΐΑΒΔΕΗΜΝΞΣΩΫάέήίΰαβδεζηλμξςσϊϋόύώ", make_anchor);
    // The Latin "i", "k", "I", "K", "Y" and the sign "^" lack this flag in the shared traits and
    // get it in this script only.
    table.edit(u"ikIKY^ΓΖΙΚΛΟΠΡΤΥΦΧΨγικμνοπρτυφχψ", make_easy_override);
    table.edit(u"oOΈΉΊΒΓΕΗΙΠΡΤΦΨιπρτφψ", make_slanted);
    // Names the Latin look-alikes itself instead of starting from the Latin groups, since a
    // character's mates come from one group only. In "oO0Οο" the Latin "o" gets four mates: "O",
    // "0" and the two Greek letters. With a separate "oΟο" after "oO0" it would lose "O" and "0",
    // while those two would still list "o".
    table.add_confusable_groups(
        u"aα cC eΘθ kKΚκ lI1'|Ιι nΠπ oO0Οο pPΡρ rΓ sS uUμυ vVν wW xXΧχ zZΖ AΑ BΒ "
        u"EΕ HΗ MΜ NΝ TΤτ YΥγ ^Λ -_ Φφ Ψψ Ϊϊ");
    table.add_small_classes(u"«»");
    table.add_small_wide_classes(u"«»");
    return table;
}

ClassTable west_european() {
    ClassTable table(Script::WestEuropean);
    table.add_each(u"ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞß", ClassKind::Capital);
    table.add_each(u"àáâãäåæçèéêëìíîïðñòóôõöøùúûüýþÿ", ClassKind::Small);
    // Replaces the shared flags of the apostrophe rather than adding to them, so HighMark and
    // SmallMark must be repeated to gain Narrow.
    table.set_attributes(u"'", HighMark | Narrow | SmallMark);
    table.set_attributes(u"æ", XHeightBody);
    table.set_attributes(u"ø", XHeightBody | CaseShared);
    table.set_attributes(u"ÀÁÂÃÄÅÆÈÉÊËÐÑÙÚÛÜÝÞßàáâãäåèéêëðñùúûü", Tall);
    table.set_attributes(u"ÒÓÔÕÖØòóôõö", Tall | CaseShared);
    table.set_attributes(u"ç", Descender);
    table.set_attributes(u"Çýþÿ", Descender | Tall);
    table.set_attributes(u"ÌÍÎÏìíîï", Narrow | Tall);
    table.edit(u"ÆÐßæð", make_anchor);
    table.edit(u"ÒÓÔÕÖØÞòóôõöøþ", make_easy_override);
    table.edit(u"oOÈÉÊËÌÍÎÏÐÙÚÛÜÞßìíîïùúûüþ", make_slanted);
    table.add_confusable_groups(kLatinConfusableGroups);
    table.add_confusable_groups(u"kK Bß ÀÁ ÈÉ iÌÍìí ÒÓòó Ôô Õõ Öö ÙÚ àá èé ùú Çç Øø Þþ Îî Ïï");
    return table;
}

ClassTable russian() {
    ClassTable table(Script::Russian);
    // "Ё" and "ё" come before the alphabet, at indexes 94 and 95, which puts "А" at 96. Sorting
    // them in after "Е" and "е" would renumber the letters between.
    table.add_each(u"Ё", ClassKind::Capital);
    table.add_each(u"ё", ClassKind::Small);
    table.add_each(u"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", ClassKind::Capital);
    table.add_each(u"абвгдежзийклмнопрстуфхцчшщъыьэюя", ClassKind::Small);
    table.add_each(u"«»№", ClassKind::Sign);
    table.set_attributes(u"ае«»", XHeightBody);
    table.set_attributes(u"вгжзиклмнопстхчшъыьэюя", XHeightBody | CaseShared);
    table.set_attributes(u"ЁАБЕб№", Tall);
    table.set_attributes(u"ВГЖЗИЙКЛМНОПРСТУФХЧШЪЫЬЭЮЯй", Tall | CaseShared);
    table.set_attributes(u"ё", Tall | XHeightBody);
    table.set_attributes(u"ду", Descender | CaseShared);
    table.set_attributes(u"рцщ", Descender | XHeightBody | CaseShared);
    table.set_attributes(u"ДЦЩф", Descender | Tall | CaseShared);
    // Adding them as signs put them in the set Signs. Charset::allows compares this set with the
    // mode of the line, so the change makes them readable among letters. Their kind stays Sign.
    table.edit(u"«»№", [](GlyphClass& cls) { cls.set = CharacterSets::Letters; });
    // These Latin letters have Cyrillic look-alikes of another height.
    table.edit(u"bknyBHKMT", [](GlyphClass& cls) { cls.anchor = false; });
    // The nine Latin letters above lose anchor but remain weak anchors; these Cyrillic letters get
    // both flags.
    table.edit(u"АБЕабе", make_anchor);
    table.edit(u"ЗЦЪЮзцъю", make_easy_override);
    table.edit(u"oO", make_slanted);
    // As in the Greek table, each group holds Latin and Cyrillic members together, so that the
    // relation runs both ways. Digits take part too: "3" has the mates "З", "з", "Э" and "э".
    table.add_confusable_groups(
        u"aа bЬь cCСс eе kKКк lI1| nПп oO0Оо pPРр sS uUЦцИи vV wWШЩшщ xXХх yУу "
        u"zZ AА BВв DДд EЕ HНн MМм TТтm 3ЗзЭэ -_ Гг Жж Йй Лл Фф Чч Ъъ Ыы Юю Яя");
    return table;
}

ClassTable turkish() {
    ClassTable table(Script::Turkish);
    table.add_each(u"ÇĞÖÜİŞ", ClassKind::Capital);
    table.add_each(u"çğöüış", ClassKind::Small);
    table.set_attributes(u"Ğ", Tall);
    table.set_attributes(u"ÖÜöü", Tall | CaseShared);
    table.set_attributes(u"çş", Descender | CaseShared);
    table.set_attributes(u"ğ", Descender | Tall);
    table.set_attributes(u"ÇŞ", Descender | Tall | CaseShared);
    // The dotless "ı" has the height of a small letter without a stem, whereas "İ" counts as tall
    // like the shared "i" and "I". Neither is marked CaseShared.
    table.set_attributes(u"ı", Narrow | XHeightBody);
    table.set_attributes(u"İ", Narrow | Tall);
    table.edit(u"ÇÖÜŞçöüş", make_easy_override);
    table.edit(u"oOİı", make_slanted);
    table.add_confusable_groups(kLatinConfusableGroups);
    table.add_confusable_groups(u"kK Çç Öö Şş");
    return table;
}

ClassTable vietnamese() {
    ClassTable table(Script::Vietnamese);
    table.add_each(u"«»", ClassKind::Sign);
    table.add_each(u"ÀÁÂÃÈÉÊÌÍÒÓÔÕÙÚÝ", ClassKind::Capital);
    table.add_each(u"àáâãèéêìíòóôõùúý", ClassKind::Small);
    // Works only for letters whose small form directly follows the capital in Unicode, as "ă"
    // (U+0103) follows "Ă" (U+0102). The classes alternate between capital and small, unlike the
    // runs above.
    const auto add_pair = [&](char16_t capital) {
        table.add(std::u16string(1, capital), ClassKind::Capital);
        table.add(std::u16string(1, capital + 1), ClassKind::Small);
    };
    // The view leaves out the literal's terminating zero. Looping over the literal itself would
    // add a pair of classes for it.
    for (char16_t capital : std::u16string_view(u"ĂĐĨŨƠƯ")) add_pair(capital);
    // Steps over the small letters from U+1EA0 to U+1EF8: 45 pairs, or 90 classes, which bring the
    // table to 230.
    for (char16_t capital = u'Ạ'; capital <= u'Ỹ'; capital += 2) add_pair(capital);
    table.set_attributes(u"'", HighMark | Narrow | SmallMark);
    table.set_attributes(u"«»", XHeightBody);
    table.set_attributes(u"ÀÁÂÃÈÉÊÌÍÝàáâãèéêìíýĂăĐđĨĩẢảẤấẦầẨẩẪẫẮằẲẳẴẵẺẻẼẽẾếỀềỂểỄễỈỉỲ", Tall);
    table.set_attributes(u"ÒÓÔÕÙÚòóôõùúŨũƠơƯưắẰỎỏỐốỒồỔổỖỗỚớỜờỞởỠỡỦủỨứỪừỬửỮữ", Tall | CaseShared);
    table.set_attributes(u"ạẹỵ", Descender);
    table.set_attributes(u"ọụự", Descender | CaseShared);
    // The tail of a serif "Q" runs below the base line, and in "Qu" under the "u": read as a capital that may not
    // descend, the pair could only be "@", and neither piece of a cut could be "Q".
    table.set_attributes(u"Q", Descender | Tall);
    table.set_attributes(u"ẠẬậẶặẸỆệỊịỳỴỶỷỸỹ", Descender | Tall);
    table.set_attributes(u"ỌỘộỢợỤỰ", Descender | Tall | CaseShared);
    table.edit(u"oO", make_slanted);
    table.add_confusable_groups(kLatinConfusableGroups);
    table.add_confusable_groups(
        u"kK Òò Óó Ôô Õõ Ùù Úú Ơơ Ưư Ọọ Ỏỏ Ốố Ồồ Ổổ Ỗỗ Ộộ Ớớ Ờờ Ởở Ỡỡ Ợợ Ụụ Ủủ "
        u"Ứứ Ừừ Ửử Ữữ Ựự");
    return table;
}

// The builder is a template argument, so each script has its own static table. It is built at the
// first call, and the language makes threads that arrive meanwhile wait for it. If the builder
// throws, the next call tries again.
template <ClassTable (*build)()>
const ClassTable& built_once() {
    static const ClassTable table = build();
    return table;
}

struct ScriptClasses {
    Script script;
    const ClassTable& (*classes)();
};

// Holds functions rather than tables, which lets the array be constexpr and builds a table only
// when its script is first asked for.
constexpr ScriptClasses kScriptClasses[] = {
    {Script::English, built_once<english>},       {Script::EastEuropean, built_once<east_european>},
    {Script::Greek, built_once<greek>},           {Script::WestEuropean, built_once<west_european>},
    {Script::Russian, built_once<russian>},       {Script::Turkish, built_once<turkish>},
    {Script::Vietnamese, built_once<vietnamese>},
};

}  // namespace

// The reference stays valid until the program's statics are destroyed, so callers may keep it. A
// script without a row throws instead of getting a table that holds just the shared classes.
const ClassTable& alphabetic_classes(Script script) {
    for (const ScriptClasses& row : kScriptClasses)
        if (row.script == script) return row.classes();
    throw std::invalid_argument("Not an alphabetic script");
}

}  // namespace pg::ocr::script
