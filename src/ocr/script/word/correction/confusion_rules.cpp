// Each rule is what was read, ">", and what was printed. Their order is the order in which they are tried.
// Mind that the Greek and Russian lists mix Latin letters with their own.

#include "ocr/script/word/correction/confusion_rules.h"

#include <vector>

namespace pg::ocr::script {
namespace {

// Adjacent literals are joined into one string, so every piece has to end in a space, or its last
// rule would run into the first of the next piece. Rules that turn one character into two come
// first, then those that give a single one, then groups for groups, and single letters last.
constexpr std::u16string_view kEnglish =
    u"d>ci d>cl a>ct H>ff A>fi h>fi A>fl h>fr Q>fr R>fr A>ft h>ft m>in U>li U>ll u>ll m>re m>ni m>nr n>ri m>rn "
    u"m>ro n>rr U>ti d>ti d>tl b>tr h>tr "
    u"ci>d cl>d ii>n lt>n lz>n ri>n in>m ln>m nz>m rn>m \\/>v vv>w IV>W iii>m "
    u"hl>fu ht>fu hJ>fu ir>fu it>fu II>ll tt>ll (m>on cm>on rm>on lx>ri nn>rm dz>th hn>tm im>un fiJ>fu fia>fu "
    u"fil>fu fti>fu nun>mm nvn>mm lun>nm lwz>nm luz>rm hz>fin hm>fun dvz>inn "
    u"h>b c>e l>f t>f E>f y>g l>i i>l j>l I>l J>l 0>o n>o u>o v>o r>t v>u v>y 5>s l>I j>i J>i ";

// Each direction is a rule of its own: i>l and l>i are both listed. In l'>ľ and its kin, two
// characters read become one letter.
constexpr std::u16string_view kEastEuropean =
    u"M>AA W>LU w>LU n>TT q>cj d>cl a>ct d>ct n>CT A>fi h>fi A>fl H>fl h>fr h>ft A>ft k>ic m>in u>ir k>le U>li "
    u"U>il U>lj U>ll h>ln m>ln b>lo m>ni m>nn m>re n>ri m>rn m>ro n>rt m>ru m>rz n>rz U>ti d>tl u>tt đ>íô "
    u"I3>B NI>M Nl>M IV>N lv>N IN>W VY>W ci>d cl>d ll>h lr>h in>m ln>m nl>m nz>m rn>m ii>n ri>n \\/>v vv>w iii>m "
    u"l'>ľ L'>Ľ t'>ť d'>ď "
    u"Ij>Li d1>ch dl>ch (m>on cm>on rm>on hl>fu ht>fu hJ>fu ld>ki ld>kl ld>kt nu>mr nn>rm lu>ur đj>ôŢ vwv>ww "
    u"R>A Á>A Ä>A F>E E>F a>G q>G M>H l>I Q>O o>a h>b o>c c>e o>e E>f l>f t>f y>g 9>g b>h J>i j>i l>i i>j I>l J>l "
    u"i>l j>l 1>l D>n o>n n>o u>o v>o l>r t>r 5>s f>t r>t v>u o>u y>v v>y S>Š S>Ś ż>ź f>ł l>ł t>ł q>ą f>ľ A>Á E>É "
    u"N>Ń O>Ö O>Ú U>Ú é>ß ó>á č>ĺ đ>ç I>í i>í d>ď ď>ó Ó>ő Ö>ő í>ő ö>ő u>ü ú>ü ";

// For one reading the earlier rule is tried first, so A>fi comes before A>fl and A>ft. Here π>ντ
// splits a single Greek letter in two.
constexpr std::u16string_view kGreek =
    u"M>AA W>LU w>LU n>TT d>cl a>ct d>ct n>CT A>fi h>fi A>fl H>fl h>fr h>ft A>ft m>in u>ir k>le U>li U>il U>lj "
    u"U>ll m>ln m>ni m>nn m>re n>ri m>rn m>ro n>rt m>ru U>ti d>tl u>tt π>ντ "
    u"IV>N lv>N ci>d cl>d ll>h lr>h in>m ln>m nz>m rn>m ii>n ri>n lt>n \\/>v vv>w iii>m "
    u"Ij>Li (m>on cm>on rm>on hl>fu ht>fu hJ>fu ld>kl ld>kt nn>rm lu>ur πj>τή vwv>ww "
    u"R>A E>F a>G M>H l>I o>a h>b o>c c>e E>f l>f t>f y>g 9>g J>i j>i l>i i>j I>l J>l i>l j>l 1>l o>n n>o u>o v>o "
    u"l>r 5>s f>t r>t v>u o>u y>v v>y ι>ί θ>ε π>η ο>σ ν>υ ";

// The backslash in \\/>v is escaped, so that rule begins with two characters, not three. Many of
// the last rules only change an accent, such as ä>å and å>ä.
constexpr std::u16string_view kWestEuropean =
    u"M>AA n>CT H>FI U>LI U>LT W>LU w>LU n>TT d>cl a>ct d>ct d>ci H>ff A>fi h>fi ñ>fi A>fl H>fl n>fl h>fr A>ft "
    u"h>ft ñ>ft k>ic U>il ü>il m>in u>ir k>le U>li b>li ü>li U>lj U>ll u>ll ü>ll h>lt m>ln m>ni m>nn m>re æ>re "
    u"n>ri m>rn m>ro m>rr n>rr n>rt m>ru U>ti ü>ti d>tl n>tt u>tt ä>tt M>ÄÄ ð>íô "
    u"fl>H NI>M IV>N lv>N ci>d cl>d ll>h lr>h lc>k in>m ln>m nz>m nl>m rn>m rr>m zn>m xn>m ii>n lt>n ri>n \\/>v "
    u"vv>w re>æ ii>ü ij>ü ti>ü iii>m "
    u"Ij>Li Fb>Pa hJ>fu hl>fu ht>fu ld>ki ld>kl ld>kt Ii>ll (m>on cm>on rm>on nn>rm mz>rm nJ>ru lu>ur dz>ch nu>ma "
    u"ðj>ôÞ I'>l' nù>mi nú>mi nun>mm vwv>ww "
    u"R>A G>C O>C E>F C>G a>G M>H l>I o>a á>a h>b o>c c>e é>e E>f l>f t>f 9>g y>g b>h J>i j>i l>i ì>i í>i i>j 1>l "
    u"I>l J>l i>l j>l í>l o>n n>o u>o v>o ó>o þ>p l>r 5>s f>t r>t o>u v>u ú>u ù>u y>v v>y B>ß A>Ä A>Å O>Ö é>ß a>á "
    u"ó>á a>ä å>ä ö>ä â>å ã>å ä>å è>å ð>ç e>é i>í l>í o>ó á>ó ï>ó í>õ o>ö u>ú o>ü ä>ü ";

// Latin and Cyrillic letters that look the same are different characters: M>AA starts with the
// Latin letter and М>ЛА with the Cyrillic one. A new rule must use the alphabet that was read.
constexpr std::u16string_view kRussian =
    u"M>AA W>LU w>LU n>TT d>cl a>ct d>ct H>ff 6>fi A>fi h>fi A>fl H>fl h>fr h>ft A>ft m>in u>ir k>le U>li D>ll "
    u"n>ll U>il U>lj U>ll m>ln m>ni m>nn m>re n>ri m>rn m>ro n>rt m>ru U>ti d>tl u>tt w>ur М>ЛА Ю>ТО П>ТТ М>ал "
    u"м>ал ф>ер ш>ис ю>кт ю>то п>тт "
    u"IV>N lv>N ci>d cl>d ll>h lr>h in>m ln>m nr>m nz>m rn>m ii>n ri>n lt>n \\/>v vv>w IД>Ф LU>Ш UI>Ш Iо>Ш эк>ж "
    u")к>ж ll>и JI>л JТ>л Jт>л гп>т ср>ф ги>ш iii>m m>ffi "
    u"Ij>Li (m>on cm>on rm>on hl>fu ht>fu hJ>fu ld>kl ld>kt nn>rm lu>ur lа>кт тю>ло vwv>ww "
    u"R>A E>F a>G M>H l>I o>a O>a h>b o>c c>e o>e E>f l>f t>f y>g 9>g J>i j>i l>i i>j I>l J>l i>l j>l 1>l o>n n>o "
    u"u>o v>o l>r 5>s f>t r>t v>u o>u y>v v>y Л>А А>Д Л>Д Э>З U>И Н>И И>Й П>Л И>Н О>а о>а ь>б ц>г d>д л>д ь>д к>ж "
    u"э>з н>и п>и и>й п>л и>н с>е q>о о>с г>т ъ>ь ";

// Several rules at the end add a horn to a letter that was read without it, such as o>ơ, u>ư and
// ủ>ử.
constexpr std::u16string_view kVietnamese =
    u"U>LI W>LU w>LU H>ff A>fl H>fl n>fl k>le b>li n>ri m>in m>ni m>re m>rn m>ro m>ru U>ti U>li ử>tr Ử>tr Ữ>tr "
    u"ữ>tr Ừ>tr ừ>tr Ứ>tr ứ>tr á>th "
    u"fl>H NI>M IV>N lv>N ci>d cl>d ll>h lr>h lc>k in>m ln>m nz>m nl>m rn>m rr>m zn>m xn>m ii>n lt>n ri>n vv>w "
    u"iii>m "
    u"Ij>Li Fb>Pa ld>ki (m>on cm>on rm>on nJ>ru dz>ch nu>ma ờa>ời vwv>ww "
    u"R>A G>C O>C E>F C>G a>G M>H l>I o>a h>b o>c c>e 9>g y>g b>h J>i j>i l>i i>j 1>l I>l J>l i>l j>l o>n n>o u>o "
    u"v>o l>r f>r 5>s f>t r>t o>u v>u y>v v>y â>ả á>ả ể>ế ễ>ế ũ>ữ ó>ớ ò>ờ ă>â ă>ả ọ>ợ (>í o>ơ u>ư j>ị f>ị ủ>ử ơ>d ";

// Takes one rule off the front per round. For "cl>d ii>n " the arrow is at 2 and the space at 4,
// which gives "cl" and "d", and five characters are dropped. Each rule needs its closing space:
// without one, `end` + 1 would wrap to 0 and the loop would not advance.
std::vector<ConfusionRule> parsed(std::u16string_view list) {
    std::vector<ConfusionRule> rules;
    while (!list.empty()) {
        const std::size_t arrow = list.find(u'>');
        const std::size_t end = list.find(u' ');
        rules.push_back({list.substr(0, arrow), list.substr(arrow + 1, end - arrow - 1)});
        list.remove_prefix(end + 1);
    }
    return rules;
}

template <const std::u16string_view& list>
std::span<const ConfusionRule> parsed_once() {
    // Each list has its own instantiation and so its own vector, filled on the first call and then
    // left unchanged. That keeps the returned span valid, and the language makes this first
    // filling happen once even among threads.
    static const std::vector<ConfusionRule> rules = parsed(list);
    return rules;
}

struct ScriptRules {
    Script script;
    // A function instead of a finished span, so the table can be constexpr and a list is parsed
    // only when its script is asked for.
    std::span<const ConfusionRule> (*rules)();
};

constexpr ScriptRules kScriptRules[] = {
    {Script::English, parsed_once<kEnglish>}, {Script::EastEuropean, parsed_once<kEastEuropean>},
    {Script::Greek, parsed_once<kGreek>},     {Script::WestEuropean, parsed_once<kWestEuropean>},
    {Script::Russian, parsed_once<kRussian>}, {Script::Vietnamese, parsed_once<kVietnamese>},
};

}  // namespace

std::span<const ConfusionRule> confusion_rules(Script script) {
    for (const ScriptRules& row : kScriptRules)
        if (row.script == script) return row.rules();
    // A script without a row gets an empty span, so a loop over its rules does nothing.
    return {};
}

}  // namespace pg::ocr::script
