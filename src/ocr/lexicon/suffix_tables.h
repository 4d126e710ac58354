#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

// The endings that the stemmers take off. Order matters throughout: the first form found in the word list wins.
// Latin-1 letters are their own codes in the Western and Central European code pages.
namespace pg::ocr::suffixes {

// A list of endings, written as one text with spaces between them; "-" stands for the empty ending.
class Endings {
public:
    constexpr Endings() = default;
    constexpr Endings(const char16_t* text) {
        for (std::u16string_view rest = text; !rest.empty();) {
            const std::u16string_view ending = rest.substr(0, rest.find(u' '));
            endings_.at(count_++) = ending == u"-" ? u"" : ending;
            rest.remove_prefix(std::min(ending.size() + 1, rest.size()));
        }
    }

    constexpr const std::u16string_view* begin() const { return endings_.data(); }
    constexpr const std::u16string_view* end() const { return endings_.data() + count_; }

private:
    std::array<std::u16string_view, 40> endings_{};
    std::size_t count_ = 0;
};

// Every ending that the word has, shortest first, gives a stem; each stem is tried with every addition.
struct Group {
    Endings endings;
    Endings additions = u"-";
    std::size_t shortest_stem = 1;
};

inline constexpr Endings kGermanAdjective = u"em en er es";
inline constexpr Group kGermanVerb[] = {{u"t e st te tet ten test", u"n en"}};

inline constexpr Group kSpanish[] = {
    {u"s", u"-", 2},
    {u"es"},
    {u"o a as an áis amos", u"ar"},
    {u"o e es en éis emos", u"er"},
    {u"o e ís es en imos", u"ir"},
};

inline constexpr Group kFrench[] = {
    {u"e a es ez as ai ons ont ais ait iez ent ions âmes âtes èrent aient", u"er -"},
    {u"s a as ai is it ez ons ont ais ait iez ent îtes îmes ions irent aient", u"re -"},
    {u"a as ai is it ez ons ont ais ait iez îtes îmes ions irent issez aient issons issent", u"ir ons ent -"},
};

inline constexpr Group kItalianFirstConjugationOfRecognizer[] = {
    {u"a i o ai ano avo ate ato ava avi era erò ino ammo ando asse aste assi asti erai erei iamo iate erete "
     u"eremo avano arono avate avamo assero assimo erebbe eremmo ereste eresti eranno",
     u"are"},
};

// "aro" and "arano" stand where the recogniser has "avo" and "avano".
inline constexpr Group kItalianFirstConjugationOfEngine[] = {
    {u"a i o ai ano aro ate ato ava avi era erò ino ammo ando asse aste assi asti erai erei iamo iate erete "
     u"eremo arano arono avate avamo assero assimo erebbe eremmo ereste eresti eranno",
     u"are"},
};

inline constexpr Group kItalianOtherConjugations[] = {
    {u"a e i o ei ete evo evi eva era erà ano ino uto ono esti este erai erei emmo endo essi iamo iate "
     u"erono eremo erete evamo evate evano essimo essero eranno eresti erebbe eremmo ereste",
     u"ere"},
    {u"a e i o ii ano ono ite ira irò ivo ivi iva ito endo iamo iate isti iste isse issi immo irai irei "
     u"irono iremo irete ivamo ivate ivano issimo issero iranno iresti irebbe iremmo ireste",
     u"ire"},
};

inline constexpr Group kSwedish[] = {
    {u"or", u"a"},
    {u"r n er en ar"},
    {u"t r ar er de te it dde"},
};

inline constexpr Group kDanish[] = {{u"e en er et ene erne", u"-", 3}};

inline constexpr Group kNorwegian[] = {
    {u"en er et ene"},
    {u"e est ere este"},
    {u"dd dde", u"-", 2},
    {u"d t de te et", u"e"},
};

inline constexpr Group kPortugueseParticiples[] = {
    {u"ado ando", u"ar"},
    {u"ido endo", u"er"},
    {u"ido indo", u"ir"},
};

// An ending is replaced by the personal infinitive that heads its column. Only the recogniser tries the last cell.
struct Conjugation {
    static constexpr std::size_t kColumns = 5;
    static constexpr std::size_t kRows = 9;
    using Row = std::array<std::u16string_view, kColumns>;

    Row infinitives;
    std::array<Row, kRows> endings;
};

inline constexpr Conjugation kPortugueseConjugations[] = {
    {{u"ar", u"ares", u"armos", u"ardes", u"arem"},
     {{{u"ei", u"aste", u"ámos", u"astes", u"aram"},
       {u"ara", u"aras", u"áramos", u"áreis", u"aramava"},
       {u"avas", u"áwamos", u"áveis", u"avam", u"o"},
       {u"as", u"amos", u"ais", u"am", u"arei"},
       {u"arás", u"aremos", u"areis", u"arão", u"aria"},
       {u"arias", u"aríamos", u"aríeis", u"ariam", u"asse"},
       {u"asses", u"ássemos", u"ásseis", u"assem", u"e"},
       {u"es", u"emos", u"eis", u"em", u"ar"},
       {u"ares", u"armos", u"ardes", u"arem", u"er"}}}},
    {{u"er", u"eres", u"ermos", u"erdes", u"erem"},
     {{{u"i", u"este", u"emos", u"estes", u"eram"},
       {u"era", u"eras", u"êramos", u"êreis", u"eramia"},
       {u"ias", u"íamos", u"íeis", u"iam", u"o"},
       {u"es", u"emos", u"eis", u"em", u"erei"},
       {u"erás", u"eremos", u"ereis", u"erão", u"eria"},
       {u"erias", u"fríamos", u"eríeis", u"eriam", u"esse"},
       {u"esses", u"êssemos", u"êsseis", u"essem", u"a"},
       {u"as", u"amos", u"ais", u"am", u"er"},
       {u"eres", u"ermos", u"erdes", u"erem", u"ir"}}}},
    {{u"ir", u"ires", u"irmos", u"irdes", u"irem"},
     {{{u"i", u"iste", u"imos", u"istes", u"iram"},
       {u"ira", u"iras", u"íramos", u"íreis", u"iramia"},
       {u"ias", u"íamos", u"íeis", u"iam", u"o"},
       {u"es", u"imos", u"is", u"em", u"irei"},
       {u"irás", u"iremos", u"ireis", u"irão", u"iria"},
       {u"irias", u"iríamos", u"iríeis", u"iriam", u"isse"},
       {u"isses", u"íssemos", u"ísseis", u"issem", u"a"},
       {u"as", u"amos", u"ais", u"am", u"ir"},
       {u"ires", u"irmos", u"irdes", u"irem", u"kin"}}}},
};

namespace finnish {

inline constexpr Endings kClitics = u"kin ko kö han hän pa pä kaan kään";
inline constexpr Endings kPossessives = u"ni si nsa mme nne";
inline constexpr Endings kCases =
    u"n den tten t a ä ta tä tta ttä ssa ssä sta stä seen siin lla llä lta ltä lle na nä ksi ine";
inline constexpr Endings kPlural = u"i t";
inline constexpr Endings kPassive = u"ta tä tta ttä";
inline constexpr Endings kMood = u"i isi ne";
inline constexpr Endings kPersons = u"n t u mme tte vat";
inline constexpr Endings kInfinitives = u"a ä ta tä da dä e de te ma mä va vä nut nyt";

// A pass starts from the whole word and takes the first matching ending of each of its lists off in turn.
inline constexpr Endings kPasses[][6] = {
    {kClitics, kPossessives, kCases, kPlural},
    {kPassive, kMood, kPersons, kClitics},
    {kPassive, kInfinitives, kPlural, kCases, kPossessives, kClitics},
};

}  // namespace finnish

// Only the first ending that the word has is replaced.
struct Replacement {
    Endings endings;
    std::u16string_view replacement;
};

inline constexpr Replacement kHungarian[] = {
    {u"tem tél t tünk tetek tek", u""},
    {u"ek sz ünk tek nek", u""},
};

// In Windows-1250, \x9A is š and \x9D is ť.
inline constexpr Replacement kSlovak[] = {
    {u"a ate am ame al ala alo iam iame á ám á\x9A áme áte ajú", u"a\x9D"},
    {u"i im ime il ila ilo ia í ím í\x9A íme íte", u"i\x9D"},
    {u"ne nem ol la lo neme nete ne\x9A nú ie iem ul ula ulo ieme iete ie\x9A", u"ú\x9D"},
    {u"ie iem el ela elo ieme iete ie\x9A ejú", u"ie\x9D"},
};

}  // namespace pg::ocr::suffixes
