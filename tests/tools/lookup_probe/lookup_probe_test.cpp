#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryFile>

namespace pg::test {
namespace {

struct Reply {
    bool found = false;
    QString headword;
    QString meaning;
    QString error;
};

struct Request {
    QString language;
    QString word;
    QString line = {};  // the line of print that the word was read in, if any
};

// Runs the probe once on all the requests, as a user of it would.
std::vector<Reply> probe(const std::vector<Request>& requests, int* status = nullptr) {
    QProcess process;
    process.start(LOOKUP_PROBE, QStringList());
    QByteArray input;
    for (const auto& [language, word, line] : requests)
        input += (language + '\t' + word + (line.isEmpty() ? QString() : '\t' + line) + '\n').toUtf8();
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(120'000);

    std::vector<Reply> replies;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        if (line.isEmpty()) continue;
        const QJsonObject reply = QJsonDocument::fromJson(line).object();
        replies.push_back({reply["found"].toBool(), reply["headword"].toString(), reply["meaning"].toString(),
                           reply["error"].toString()});
    }
    if (status) *status = process.exitCode();
    return replies;
}

// Words as the camera read them on real print, each with the meaning that the text meant.
TEST(LookupProbe, EveryFormOfAWordFindsItsEntry) {
    const struct {
        const char *language, *word, *headword, *meaning;
    } cases[] = {
        {"MLS_German", "kulturellen", "kulturell", "cultural"},
        {"MLS_German", "Staates", "staat", "state"},
        {"MLS_German", "soziale", "sozial", "social"},
        {"MLS_German", "braune", "braun", "brown"},
        {"MLS_Spanish", "limitaciones", "limitación", "restriction"},
        {"MLS_Russian", "дискриминации", "дискриминация", "discrimination"},
        {"MLS_Hindi", "भाईचारे", "भाईचारा", "fraternity"},
        {"MLS_English", "freedoms", "freedom", "自由"},
        {"MLS_Japanese", "追放される", "追放", "exile"},
        {"MLS_ChineseSimplified", "何国家", "何", "what"},
        {"MLS_Russian", "защиты", "защита", "protection"},
        {"MLS_German", "Haus", "Haus", "house"},  // found as it stands
        // Plural nouns and inflected adjectives, of which the ending rules would make verbs.
        {"MLS_French", "plumes", "plume", "feather"},
        {"MLS_Portuguese", "portas", "porta", "door"},
        {"MLS_German", "bessere", "besser", "better"},
        // Forms of the commonest words, which no ending rule makes.
        {"MLS_Russian", "меня", "я", "I"},
        {"MLS_Russian", "этой", "этот", "this"},
        {"MLS_Portuguese", "daqueles", "daquele", "of that"},  // de and aqueles
        {"MLS_Portuguese", "é", "ser", "be"},                  // not the noun "creature"
        {"MLS_Spanish", "puedes", "poder", "can"},
        {"MLS_French", "lorsqu", "lorsque", "when"},  // elided before a vowel
        {"MLS_Russian", "двух", "два", "two"},
        {"MLS_German", "kein", "keine", "no"},  // the dictionary lists the word under another form
        {"MLS_German", "mitzuteilen", "mitteilen", "communicate"},
        {"MLS_German", "wiederherzustellen", "wiederherstellen", "restore"},
        {"MLS_German", "wäre", "wäre",
         "would be"},  // filed with its pronouns, and shown as the table of the commonest words has it
        {"MLS_German", "den", "den", "the"},                                 // a case of the article, not "who"
        {"MLS_German", "SPD", "SPD", "Social Democratic Party of Germany"},  // the short form of a name
        // Russian reflexive verbs and participles that the dictionary lists only as the plain verb.
        {"MLS_Russian", "обсуждается", "обсуждать", "discuss"},
        {"MLS_Russian", "показался", "показать", "show"},
        {"MLS_Russian", "исполняемых", "исполнять", "perform"},
        {"MLS_Russian", "проходящего", "проходить", "pass"},
        {"MLS_Russian", "Вселенной", "вселенная", "universe"},  // the noun before the participle of вселить
        // The commonest reading first: a listed word of its own that print mostly uses as another's form.
        {"MLS_German", "einen", "ein", "a"},
        {"MLS_German", "faulen", "faul", "lazy"},
        {"MLS_German", "faulen.", "faul", "lazy"},        // however the word was found
        {"MLS_Spanish", "gato", "gato", "cat"},           // not the name Jack
        {"MLS_Spanish", "perezoso", "perezoso", "lazy"},  // not only the animal
        // Words of English that the word database had no equivalent for, or not the usual one.
        {"MLS_English", "motherhood", "motherhood", "母性"},
        {"MLS_English", "wedlock", "wedlock", "婚姻"},
        {"MLS_English", "racial", "racial", "种族"},  // the table of the commonest words, before the noun's 族
        {"MLS_English", "activities", "activities", "活动"},
        {"MLS_English", "activity", "activity", "活动"},
        // Words as print sets them: before a stop, between quotation marks, with a curly apostrophe.
        {"MLS_English", "freedoms.", "freedom", "自由"},
        {"MLS_German", "„Haus“", "Haus", "house"},
        {"MLS_French", "l’homme", "homme", "man"},
        // The word after an elided article or preposition.
        {"MLS_Italian", "dell'arte", "arte", "art"},
        {"MLS_French", "qu'il", "il", "he"},
        // Arabic particles and the article written on the front of the word.
        {"MLS_Arabic", "بكتاب", "كتاب", "Book"},
        {"MLS_Arabic", "وكتاب", "كتاب", "Book"},
        {"MLS_Arabic", "للكتاب", "الكتاب", "the book"},
        {"MLS_Arabic", "الْكِتَابُ", "الكتاب", "the book"},   // with its vowels marked
        {"MLS_Arabic", "اسلام", "إسلام", "Islam"},        // without the hamza, not سلام, "peace"
        {"MLS_Arabic", "بالمدرسة", "المدرسة", "School"},  // not مدرس, which the root rules make of it
        {"MLS_Arabic", "كبيرة", "كبير", "Big"},           // not ك before بيرة, "beer"
        // Japanese verbs and adjectives inflected past what the kana rules know, and a stem that is a word of its own.
        {"MLS_Japanese", "食べました", "食べる", "eat"},
        {"MLS_Japanese", "高かった", "高い", "high"},
        {"MLS_Japanese", "読んで", "読む", "read"},
        {"MLS_Japanese", "来た", "来る", "come"},
        {"MLS_Japanese", "日本語を", "日本語", "Japanese"},
        // Compounds that inflect as their last word, whose forms the spelling dictionary knows on their own.
        {"MLS_German", "Haustüren", "Haustür", "front door"},
        {"MLS_German", "Kinderzimmern", "Kinderzimmer", "nursery"},  // zimmern is a verb of its own
        // Spellings that dictionaries do not use: ss for ß in capitals and in Swiss print, Hindi without the nukta.
        {"MLS_German", "STRASSE", "straße", "street"},
        {"MLS_German", "Fussball", "fußball", "football"},
        {"MLS_Hindi", "सडक", "सड़क", "road"},
        {"MLS_Hindi", "हिंदी", "हिन्दी", "Hindi"},         // the anusvara for a nasal with a virama
        {"MLS_Greek", "ΑΝΘΡΩΠΟΣ", "άνθρωπος", "human"},  // capitals show no tonos and no final sigma
        // Turkish capitals, whose dotted İ and dotless I the default lowering takes for I, and a name's endings.
        {"MLS_Turkish", "İnsan", "insan", "human"},
        {"MLS_Turkish", "IŞIK", "ışık", "light"},
        {"MLS_Turkish", "Türkiye'nin", "Türkiye", "Turkey"},
        // A word broken at a line's end, and a compound written with a hyphen.
        {"MLS_English", "infor-mation", "information", "信息"},
        {"MLS_German", "CDU-Vorsitzender", "Vorsitzender", "chairman"},
        // Verbs with their object pronouns written on: the verb's base before a noun that it is also a form of.
        {"MLS_Spanish", "dámelo", "dar", "give"},
        {"MLS_Spanish", "cómpralo", "comprar", "buy"},  // not compra, "purchase"
        {"MLS_Spanish", "encomendarle", "encomendar", "charge"},
        {"MLS_Portuguese", "fazê-lo", "fazer", "do"},
        {"MLS_Portuguese", "disse-me", "dizer", "say"},  // "told me"
    };
    std::vector<Request> requests;
    for (const auto& c : cases) requests.push_back({c.language, QString::fromUtf8(c.word)});
    const std::vector<Reply> replies = probe(requests);
    ASSERT_EQ(replies.size(), std::size(cases));
    for (std::size_t i = 0; i < replies.size(); ++i) {
        EXPECT_TRUE(replies[i].found) << cases[i].word;
        EXPECT_EQ(replies[i].headword, QString::fromUtf8(cases[i].headword)) << cases[i].word;
        EXPECT_EQ(replies[i].meaning, QString::fromUtf8(cases[i].meaning)) << cases[i].word;
    }
}

struct Case {
    const char* language;
    const char* word;
    const char* headword;  // what was found; empty for a miss
    const char* line = "";
};

// Runs the cases and compares the headwords that they found.
void expectHeadwords(const std::vector<Case>& cases) {
    std::vector<Request> requests;
    for (const Case& c : cases) requests.push_back({c.language, QString::fromUtf8(c.word), QString::fromUtf8(c.line)});
    const std::vector<Reply> replies = probe(requests);
    ASSERT_EQ(replies.size(), cases.size());
    for (std::size_t i = 0; i < replies.size(); ++i) {
        EXPECT_EQ(replies[i].headword, QString::fromUtf8(cases[i].headword)) << cases[i].word << ' ' << cases[i].line;
        EXPECT_EQ(replies[i].found, *cases[i].headword != 0) << cases[i].word;
    }
}

// A word is its own headword, or that of the longest base it has, before it is a shorter word's form.
TEST(LookupProbe, AWordIsNotTakenForTheFormOfAShorterOne) {
    expectHeadwords({
        // Japanese particles before another word, which the analyser also lists as the stems of verbs.
        {"MLS_Japanese", "がファイル", "が"},
        {"MLS_Japanese", "にテキスト", "に"},
        {"MLS_Japanese", "での", "で"},
        {"MLS_Japanese", "食べました", "食べる"},  // a stem before its ending is still the verb's
        // Turkish: the longer stem, and a verb's infinitive where a verb's ending came off.
        {"MLS_Turkish", "kalemin", "kalem"},  // not kale, "castle"
        {"MLS_Turkish", "verir", "vermek"},   // not veri, "data"
        // German in small letters is a verb's form; with a capital, the noun.
        {"MLS_German", "sage", "sagen"},
        {"MLS_German", "lache", "lachen"},
        {"MLS_German", "Sage", "Sage"},
        // Small words that the spelling rules also make of shorter ones by an ending are words of their own.
        {"MLS_German", "wenn", "wenn"},    // not wen, "whom"
        {"MLS_German", "seine", "seine"},  // not sein, "be"
        {"MLS_German", "alle", "alle"},
        {"MLS_German", "lesbar", "lesbar"},  // an adjective made of a verb is no form of it: not lesen, "read"
    });
}

TEST(LookupProbe, VerbFormsAndPluralsFindTheirDictionaryForm) {
    expectHeadwords({
        {"MLS_Dutch", "gelopen", "lopen"},
        {"MLS_Dutch", "geschreven", "schrijven"},  // a strong verb's changed vowel
        {"MLS_Dutch", "aangemaakt", "aanmaken"},   // a separable prefix before the ge
        {"MLS_Dutch", "verbindingen", "verbinding"},
        {"MLS_Dutch", "kwam", "komen"},  // an irregular verb's past
        {"MLS_Dutch", "heeft", "hebben"},
        {"MLS_Danish", "gjorde", "gøre"},
        {"MLS_Norwegian", "gikk", "gå"},
        {"MLS_Finnish", "olivat", "olla"},
        {"MLS_Polish", "są", "być"},
        {"MLS_Polish", "idzie", "iść"},
        {"MLS_Polish", "mają", "mieć"},  // not maja
        {"MLS_Polish", "możemy", "móc"},
        {"MLS_Turkish", "gösterir", "göstermek"},  // not gösteri, "show"
        {"MLS_Turkish", "yazılır", "yazılmak"},
        {"MLS_Turkish", "bakar", "bakmak"},
        {"MLS_Turkish", "çalışır", "çalışmak"},
        {"MLS_Turkish", "yapılan", "yapmak"},   // a participle of the passive
        {"MLS_Turkish", "kitapları", "kitap"},  // the singular before a plural that is listed too
        {"MLS_Japanese", "でした", "です"},     // the copula, not でし (pupil)
    });
}

// A compound that no dictionary lists is shown as its parts, each of which is a headword.
TEST(LookupProbe, ACompoundIsShownAsItsParts) {
    expectHeadwords({
        {"MLS_Dutch", "gebruikersnaam", "gebruiker + naam"},  // a linking s
        {"MLS_Dutch", "sluitknop", "sluiten + knop"},         // a verb's stem in front
        {"MLS_German", "Anwendungsfenster", "anwendung + fenster"},
        {"MLS_Swedish", "filsystem", "fil + system"},
        {"MLS_Danish", "tekstfil", "tekst + fil"},
        {"MLS_Norwegian", "passordfelt", "passord + felt"},
        {"MLS_Finnish", "salasanakenttä", "salasana + kenttä"},  // not a chance word that an ending rule makes
        {"MLS_Dutch", "„gebruikersnaam“.", "gebruiker + naam"},  // as print sets it
        {"MLS_Dutch", "xqzzyvbestand", ""},                      // one part is not a word
    });
    const std::vector<Reply> replies = probe({{"MLS_Norwegian", "passordfelt"}});
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].meaning, "password + field");
}

// A word read in a line belongs to the phrase that the words around it make, where a dictionary lists one.
TEST(LookupProbe, ThePhraseAroundAWordComesBeforeTheWord) {
    expectHeadwords({
        {"MLS_French", "terre", "pomme de terre", "Une pomme de terre, cuite."},
        {"MLS_French", "pomme", "pomme de terre", "Une pomme de terre, cuite."},
        {"MLS_English", "spite", "in spite of", "He came in spite of the rain."},
        {"MLS_Spanish", "menos", "al menos", "Tiene al menos tres."},
        {"MLS_French", "terre", "terre", "Une pomme de, terre."},  // a comma ends a phrase
        {"MLS_French", "cuite", "cuite", "Elle est cuite."},       // no phrase: the word alone
    });
}

// A phrase is shown only where the line holds its words as it has them and it means more than its words.
TEST(LookupProbe, APhraseThatTheLineDoesNotHoldIsNotShown) {
    expectHeadwords({
        {"MLS_German", "das", "das", "Er kam und das war gut."},  // "das" is no form of "da": not "und da"
        {"MLS_German", "und", "und", "Er kam und das war gut."},
        {"MLS_English", "not", "not", "If not specified, the default is used."},  // not "if not", otherwise
        {"MLS_English", "If", "If", "If not specified, the default is used."},
        {"MLS_German", "Zeit", "Zeit", "Die Zeit, die alle Prozesse brauchen"},  // no gloss of "die Zeit"
        {"MLS_German", "Die", "Die", "Die Zeit, die alle Prozesse brauchen"},
        {"MLS_German", "nächsten", "nächste", "Am nächsten Tag"},                        // not "am nächsten", nearest
        {"MLS_German", "Haus", "Haus", "Das Haus ist alt."},                             // a noun with its article
        {"MLS_Dutch", "van", "van", "de gedeelde versie van de standaard bibliotheek"},  // "of the"
        {"MLS_English", "is", "is", "the file is not found"},                            // 不是
        {"MLS_Russian", "на", "на", "на этом компьютере"},           // not "на этом", after that
        {"MLS_German", "auch", "auch", "SSH2 ist aber auch fähig"},  // not "aber auch", but then again
        {"MLS_Italian", "a", "a", "Il menu a sinistra"},             // "a sinistra" is "left"
        // Phrases that the line holds.
        {"MLS_French", "mise", "mise à jour", "la mise à jour est en cours"},
        {"MLS_French", "même", "en même temps", "Ils dînent en même temps."},
        {"MLS_Turkish", "kılar", "geçersiz kılmak", "Bu ayar eskisini geçersiz kılar."},  // a form of its last word
        {"MLS_Portuguese", "vez", "por sua vez", "Ele, por sua vez, saiu."},
        {"MLS_Portuguese", "mais", "mais rápido", "fazê-lo mais rápido e usando menos memória"},
        {"MLS_Turkish", "gelir", "anlamına gelmek", "Bu, hata anlamına gelir."},  // "gelir" is also income
        {"MLS_French", "tout", "avant tout", "Il faut avant tout dormir."},       // above all
        {"MLS_French", "prix", "prix de consolation", "un prix de consolation"},  // though its words' senses
    });
}

// A word that is both the article and the object pronoun is the pronoun before a verb.
TEST(LookupProbe, TheWordAfterAnArticleSaysWhetherItIsThePronoun) {
    const struct {
        const char *word, *line, *meaning;
    } cases[] = {
        {"la", "Il la mange tous les jours.", "it"},
        {"les", "On les trouve.", "them"},
        {"la", "Il voit la maison.", "the"},
        {"la", "Il la, mange.", "the"},  // not across a comma
        {"la", "la porte", "the"},       // a noun that is also a verb's form, found as itself
    };
    std::vector<Request> requests;
    for (const auto& c : cases) requests.push_back({"MLS_French", c.word, QString::fromUtf8(c.line)});
    const std::vector<Reply> replies = probe(requests);
    ASSERT_EQ(replies.size(), std::size(cases));
    for (std::size_t i = 0; i < replies.size(); ++i) EXPECT_EQ(replies[i].meaning, cases[i].meaning) << cases[i].line;
}

// Looks each case up and expects its headword and first meaning.
struct Expected {
    const char *language, *word, *headword, *meaning;
};

void expectFirstMeanings(const std::vector<Expected>& cases) {
    std::vector<Request> requests;
    for (const Expected& c : cases) requests.push_back({c.language, QString::fromUtf8(c.word)});
    const std::vector<Reply> replies = probe(requests);
    ASSERT_EQ(replies.size(), cases.size());
    for (std::size_t i = 0; i < replies.size(); ++i) {
        EXPECT_EQ(replies[i].headword, QString::fromUtf8(cases[i].headword)) << cases[i].word;
        EXPECT_EQ(replies[i].meaning, QString::fromUtf8(cases[i].meaning)) << cases[i].word;
    }
}

// The commonest words of each language, whose usual sense the sources list behind a rare one or not at all.
TEST(LookupProbe, TheCommonestWordsShowTheirUsualSenseFirst) {
    expectFirstMeanings({
        {"MLS_Italian", "sono", "sono", "are"},  // not sonare, "sound"
        {"MLS_Italian", "fu", "fu", "was"},
        {"MLS_Spanish", "años", "años", "years"},
        {"MLS_French", "est", "est", "is"},  // before "east"
        {"MLS_French", "dont", "dont", "of which"},
        {"MLS_Portuguese", "ainda", "ainda", "still"},  // not "also"
        {"MLS_German", "waren", "waren", "were"},       // before "goods"
        {"MLS_Dutch", "kan", "kan", "can"},             // before "pitcher"
        {"MLS_Dutch", "zou", "zou", "would"},           // not zullen, "must"
        {"MLS_Polish", "na", "na", "on"},
        {"MLS_Turkish", "en", "en", "most"},      // before "width"
        {"MLS_Turkish", "aldı", "aldı", "took"},  // not al, "red"
        {"MLS_Russian", "является", "является", "is"},
        {"MLS_Russian", "того", "того", "that"},
        {"MLS_Danish", "at", "at", "to"},
        {"MLS_Finnish", "oltava", "oltava", "must be"},
        {"MLS_Japanese", "や", "や", "and"},  // the particle, not 矢, "arrow"
        {"MLS_English", "was", "was", "是"},  // not "wa" for a plural
        {"MLS_English", "were", "were", "是"},
        {"MLS_ChineseSimplified", "年", "年", "year"},
        {"MLS_ChineseSimplified", "里", "里", "in"},
    });
}

// The tables of each language's 2,000 commonest words decide their first sense: each row is a word whose first sense
// the sources got wrong before.
TEST(LookupProbe, TheTableOfTheCommonestWordsDecidesTheFirstSense) {
    expectFirstMeanings({
        // English, whose senses are Chinese
        {"MLS_English", "the", "the", "定冠词"},  // the article, not 那, "that"
        {"MLS_English", "as", "as", "作为"},      // not 一个, "a" with an ending
        {"MLS_English", "list", "list", "列表"},  // the noun before 列出, "to list"
        {"MLS_English", "offers", "offers", "提供"},
        {"MLS_English", "refers", "refers", "指"},    // not 裁判员, "referee"
        {"MLS_English", "third", "third", "第三"},    // a word that CC-CEDICT lacks, spelt from its characters
        {"MLS_English", "news", "news", "新闻"},      // no plural of "new"
        {"MLS_English", "fourth", "fourth", "第四"},  // the ordinal, not only 四分之一, "a quarter"
        {"MLS_English", "rose", "rose", "上升"},      // the past of "rise" before the flower
        // German
        {"MLS_German", "befindet", "befindet", "is located"},       // not befinden, "decide"
        {"MLS_German", "diente", "diente", "served"},               // not dienen, "subserve"
        {"MLS_German", "oberen", "oberen", "upper"},                // not Ober, "queen" of cards
        {"MLS_German", "sogenannten", "sogenannten", "so-called"},  // no compound of sog and nannte
        {"MLS_German", "Spiel", "Spiel", "game"},                   // the noun, not a form of spielen
        {"MLS_German", "Gründen", "Gründen", "reasons"},            // "aus diesen Gründen", before gründen, "found"
        {"MLS_German", "zentrale", "zentrale", "central"},          // the adjective before the noun Zentrale
        {"MLS_German", "mal", "mal", "time"},                       // "zum ersten Mal", a sense that was missing
        // Chinese, whose traditional spellings take the line of their simplified one
        {"MLS_ChineseSimplified", "把", "把", "(object marker)"},  // not "to hold"
        {"MLS_ChineseSimplified", "得", "得", "(complement marker)"},
        {"MLS_ChineseSimplified", "是", "是", "is"},           // not "to be (followed by substantives only)"
        {"MLS_ChineseSimplified", "很快", "很快", "quickly"},  // a word that CC-CEDICT lacks, made of its characters
        {"MLS_ChineseSimplified", "指", "指", "refer to"},     // the verb, not "finger"
        {"MLS_ChineseSimplified", "象", "象", "like"},         // not "elephant"
        {"MLS_ChineseTraditional", "們", "們", "(plural marker)"},
        {"MLS_ChineseTraditional", "很快", "很快", "quickly"},
        // Japanese
        {"MLS_Japanese", "さん", "さん", "Mr."},          // not 三, "three"
        {"MLS_Japanese", "達", "達", "(plural suffix)"},  // not "friend"
        {"MLS_Japanese", "市", "市", "city"},             // before "market"
        {"MLS_Japanese", "一時", "一時", "temporary"},    // before "one o'clock", mostly written 1時
        // French
        {"MLS_French", "car", "car", "because"},           // not "so"
        {"MLS_French", "selon", "selon", "according to"},  // not "under"
        {"MLS_French", "nouvelle", "nouvelle", "new"},     // not "bad news"
        {"MLS_French", "vit", "vit", "lives"},
        {"MLS_French", "droite", "droite", "right"},                  // not "just"
        {"MLS_French", "revanche", "revanche", "on the other hand"},  // "en revanche", before "revenge"
        // Spanish
        {"MLS_Spanish", "hacia", "hacia", "towards"},       // not "gene"
        {"MLS_Spanish", "según", "según", "according to"},  // not "under"
        {"MLS_Spanish", "julio", "julio", "July"},          // not "joules"
        {"MLS_Spanish", "te", "te", "you"},                 // not "complexion"
        {"MLS_Spanish", "suele", "suele", "usually"},       // not "solar"
        // Italian
        {"MLS_Italian", "nato", "nato", "born"},         // not "Christmas"
        {"MLS_Italian", "ore", "ore", "hours"},          // not "now"
        {"MLS_Italian", "cinese", "cinese", "Chinese"},  // not "cinema"
        {"MLS_Italian", "tempi", "tempi", "times"},      // not "temple"
        {"MLS_Italian", "minuti", "minuti", "minutes"},  // not "menu"
        {"MLS_Italian", "canto", "canto", "singing"},    // the noun, not "cantare", sing
        // Portuguese
        {"MLS_Portuguese", "do", "do", "of the"},             // not "of"
        {"MLS_Portuguese", "tinha", "tinha", "had"},          // not "ringworm"
        {"MLS_Portuguese", "tornou", "tornou", "became"},     // not "lathe"
        {"MLS_Portuguese", "veio", "veio", "came"},           // not "axis"
        {"MLS_Portuguese", "fontes", "fontes", "sources"},    // not "temple"
        {"MLS_Portuguese", "vão", "vão", "go"},               // not "opening"
        {"MLS_Portuguese", "ensino", "ensino", "education"},  // the noun, not "ensinar", teach
        // Russian
        {"MLS_Russian", "времени", "времени", "time"},    // not "Edwardian"
        {"MLS_Russian", "связи", "связи", "connection"},  // not "truck"
        {"MLS_Russian", "являются", "являются", "are"},   // not являться, "haunt"
        {"MLS_Russian", "детей", "детей", "children"},    // a word that the sources lacked
        {"MLS_Russian", "течение", "течение", "during"},  // "в течение" before the noun "course"
        {"MLS_Russian", "фонда", "фонда", "fund"},        // not фонд, "existed"
        // Dutch
        {"MLS_Dutch", "leden", "leden", "members"},         // not "following"
        {"MLS_Dutch", "namen", "namen", "names"},           // not the town Namur
        {"MLS_Dutch", "hen", "hen", "them"},                // not the bird
        {"MLS_Dutch", "zodat", "zodat", "so that"},         // a word that the sources lacked
        {"MLS_Dutch", "geplaatst", "geplaatst", "placed"},  // not the line of plaatsen, "places"
        {"MLS_Dutch", "eindigde", "eindigde", "ended"},     // not eindigen, the noun "ending"
        {"MLS_Dutch", "betekent", "betekent", "means"},     // not betekenen, "direct"
        // Polish
        {"MLS_Polish", "obu", "obu", "both"},        // not the river Ob
        {"MLS_Polish", "klasy", "klasy", "class"},   // not "hopscotch"
        {"MLS_Polish", "pory", "pory", "season"},    // not por, "leek"
        {"MLS_Polish", "więcej", "więcej", "more"},  // a word that the sources lacked
        {"MLS_Polish", "dóbr", "dóbr", "goods"},     // not the line of dobra, "good"
        // Turkish
        {"MLS_Turkish", "üst", "üst", "upper"},           // not "queen"
        {"MLS_Turkish", "tipi", "tipi", "type"},          // not "blizzard"
        {"MLS_Turkish", "olsa", "olsa", "if it were"},    // not ol, "betide"
        {"MLS_Turkish", "yerel", "yerel", "local"},       // a word that the sources lacked
        {"MLS_Turkish", "çapında", "çapında", "across"},  // "dünya çapında", not çap, "diameter"
        // The tables of 500 words
        {"MLS_Danish", "om", "om", "about"},                      // not "a"
        {"MLS_Danish", "man", "man", "one"},                      // not maner, "manner"
        {"MLS_Danish", "løbet", "løbet", "during"},               // "i løbet af", not "course"
        {"MLS_Danish", "flyttede", "flyttede", "moved"},          // not flytte, "wife"
        {"MLS_Swedish", "är", "är", "is"},                        // not "devoted"
        {"MLS_Swedish", "vann", "vann", "won"},                   // not van, "lived"
        {"MLS_Swedish", "mätare", "mätare", "meter"},             // not the moths of the species articles
        {"MLS_Norwegian", "ved", "ved", "at"},                    // not "wood"
        {"MLS_Norwegian", "bør", "bør", "should"},                // not børs, "stock exchange"
        {"MLS_Norwegian", "henhold", "henhold", "according to"},  // "i henhold til", not "accordance"
        {"MLS_Finnish", "voi", "voi", "can"},                     // not "butter"
        {"MLS_Finnish", "tulosta", "tulosta", "print"},           // not tulos, "result"
        {"MLS_Finnish", "lause", "lause", "sentence"},            // not the manuals' "statement"
        {"MLS_Hungarian", "sor", "sor", "line"},                  // not "series"
        {"MLS_Hungarian", "változó", "változó", "variable"},      // not "alternate"
        {"MLS_Hungarian", "könyvtár", "könyvtár", "library"},     // not the manuals' "directory"
        {"MLS_Czech", "soubor", "soubor", "file"},                // not "collection"
        {"MLS_Czech", "hodnota", "hodnota", "value"},             // not "worth"
        {"MLS_Czech", "výjimkou", "výjimkou", "except"},          // "s výjimkou", not "exception"
        {"MLS_Greek", "χρόνια", "χρόνια", "years"},               // not "chronically"
        {"MLS_Greek", "τρίτη", "τρίτη", "third"},                 // not "Tuesday"
        {"MLS_Greek", "είδος", "είδος", "kind"},                  // not "species"
        {"MLS_Romanian", "este", "este", "is"},                   // a word that the sources lacked
        {"MLS_Romanian", "fost", "fost", "been"},
        {"MLS_Romanian", "obicei", "obicei", "usually"},        // "de obicei", not "custom"
        {"MLS_Arabic", "في", "في", "in"},                       // not "At"
        {"MLS_Arabic", "أن", "أن", "that"},                     // not "Anne"
        {"MLS_Arabic", "بعد", "بعد", "after"},                  // not "Dimension"
        {"MLS_Arabic", "الكائن", "الكائن", "the being"},        // not "the object"
        {"MLS_Hindi", "करें", "करें", "do"},                        // not "tax"
        {"MLS_Hindi", "के", "के", "of"},                          // not "several"
        {"MLS_Hindi", "बार", "बार", "time"},                    // not the help's "bar"
        {"MLS_Croatian", "na", "na", "on"},                     // not "a"
        {"MLS_Croatian", "je", "je", "is"},                     // not "has"
        {"MLS_Croatian", "tim", "tim", "that"},                 // not "team"
        {"MLS_Slovenian", "lahko", "lahko", "can"},             // not "easily"
        {"MLS_Slovenian", "bo", "bo", "will be"},               // not boja, "buoy"
        {"MLS_Slovenian", "voljo", "voljo", "available"},       // "na voljo", not "disposal"
        {"MLS_Slovak", "kalamár", "kalamár", "inkwell"},        // not "well"
        {"MLS_Slovak", "držať", "držať", "hold"},               // not "have"
        {"MLS_Slovak", "ten", "ten", "that"},                   // no article: not "the"
        {"MLS_Indonesian", "yang", "yang", "which"},            // not "whose"
        {"MLS_Indonesian", "pesan", "pesan", "message"},        // not "book"
        {"MLS_Indonesian", "cerewet", "cerewet", "talkative"},  // not the manuals' "verbose"
    });
}

// A word joined to English by way of German takes the German word's senses as the sources rank them, not our table's
// line for the printed form that shares its letters, nor a sense that the table writes for the bubble.
TEST(LookupProbe, APivotTakesItsWordsOwnSensesNotTheTablesLine) {
    expectFirstMeanings({
        {"MLS_Russian", "фонд", "фонд", "fund"},                     // Bestand, not bestand, "existed"
        {"MLS_Russian", "мошенничество", "мошенничество", "fraud"},  // Betrug, not betrug, "amounted to"
        {"MLS_Dutch", "betekenen", "betekenen", "mean"},             // not "direct", once direkt is "directly"
        {"MLS_Dutch", "bedrog", "bedrog", "fraud"},
        {"MLS_Polish", "mieszkaniec", "mieszkaniec", "inhabitant"},  // not "adjoining resident"
        {"MLS_Swedish", "bedrägeri", "bedrägeri", "fraud"},
        {"MLS_Finnish", "asukas", "asukas", "inhabitant"},  // Einwohner, which the table reads "inhabitants"
    });
}

// A sense that other dictionaries, by way of German or French, agree on comes before one that a single source gives.
TEST(LookupProbe, ASenseThatSeveralSourcesGiveComesFirst) {
    expectFirstMeanings({
        {"MLS_Portuguese", "risco", "risco", "risk"},  // not "danger"
        {"MLS_Portuguese", "carta", "carta", "letter"},
        {"MLS_Russian", "памятник", "памятник", "monument"},
        {"MLS_Russian", "журнал", "журнал", "magazine"},
        {"MLS_Turkish", "şair", "şair", "poet"},     // not "bard"
        {"MLS_Italian", "torre", "torre", "tower"},  // not "castle"
        {"MLS_Spanish", "bandera", "bandera", "flag"},
        {"MLS_Spanish", "cambió", "cambiar", "change"},
        {"MLS_French", "voiture", "voiture", "car"},
        {"MLS_Dutch", "moeilijk", "moeilijk", "difficult"},
    });
}

// Words that the small dictionaries of a language lacked, which another language's dictionaries carry over.
TEST(LookupProbe, APivotFillsWhatTheLanguagesOwnDictionariesLack) {
    expectFirstMeanings({
        {"MLS_Italian", "ministro", "ministro", "minister"},
        {"MLS_Italian", "scrittore", "scrittore", "writer"},
        {"MLS_Italian", "temperatura", "temperatura", "temperature"},
        {"MLS_Italian", "letteratura", "letteratura", "literature"},
        {"MLS_Dutch", "sterrenbeeld", "sterrenbeeld", "constellation"},
        {"MLS_Turkish", "kariyerine", "kariyer", "career"},  // a form, of a headword that only a pivot has
        {"MLS_Polish", "zaczęła", "zacząć", "start"},
    });
}

// On request, the whole short translation as the bubble shows it; otherwise only its first meaning.
TEST(LookupProbe, GivesTheWholeTranslationOnRequest) {
    for (const bool whole : {false, true}) {
        QProcess process;
        process.start(LOOKUP_PROBE, whole ? QStringList{"--whole"} : QStringList());
        process.write("MLS_German\tbei\n");
        process.closeWriteChannel();
        process.waitForFinished(120'000);
        const QJsonObject reply = QJsonDocument::fromJson(process.readAllStandardOutput().trimmed()).object();
        EXPECT_EQ(reply["meaning"].toString(), "at");
        EXPECT_EQ(reply.contains("translation"), whole);
        if (whole) {
            EXPECT_TRUE(reply["translation"].toString().startsWith("at, with"));
        }
    }
}

// Finnish's forms and compounds, which the distribution's Finnish morphology reads.
TEST(LookupProbe, FinnishFormsAndCompoundsFindTheirDictionaryForms) {
    expectHeadwords({
        {"MLS_Finnish", "kirjoitti", "kirjoittaa"},  // a past tense
        {"MLS_Finnish", "ajatteli", "ajatella"},
        {"MLS_Finnish", "tapauksista", "tapaus"},  // a case ending
        {"MLS_Finnish", "taloissamme", "talo"},    // and a possessive suffix
        {"MLS_Finnish", "jotain", "jokin"},        // a pronoun's partitive
        {"MLS_Finnish", "meillä", "me"},
        {"MLS_Finnish", "vankilasta", "vankila"},         // the simple word, not the chance compound "vanki" + "lapsi"
        {"MLS_Finnish", "Keinolemmen", "keino + lempi"},  // an inflected compound that no dictionary lists
        {"MLS_Finnish", "xqzzyvssa", ""},
    });
}

// A British spelling finds the American entry that the word lists pair it with; a word that only looks British does
// not.
TEST(LookupProbe, ABritishSpellingFindsTheAmericanEntry) {
    expectHeadwords({
        {"MLS_English", "colour", "color"},
        {"MLS_English", "harbour", "harbor"},
        {"MLS_English", "organise", "organize"},
        {"MLS_English", "organised", "organized"},  // a form, as America spells it
        {"MLS_English", "travelled", "travel"},
        {"MLS_English", "behaviours", "behavior"},
        {"MLS_English", "programme", "program"},  // American spells it as British does in computing
        {"MLS_English", "flour", "flour"},        // not "flor"
    });
}

// Words that the dictionaries of a language lack, filled from the distribution's Apertium pairs by way of the other
// language's dictionary with English, and from its Serbo-Croatian–English pair.
TEST(LookupProbe, AnApertiumPairFillsWhatTheLanguagesOwnDictionariesLack) {
    expectFirstMeanings({
        {"MLS_Romanian", "carte", "carte", "book"},           // by way of Spanish "libro"
        {"MLS_Italian", "pacchetti", "pacchetto", "packet"},  // a form, of a headword that only a pair has
        {"MLS_Portuguese", "prédio", "prédio", "building"},
        {"MLS_Portuguese", "turbinas", "turbina", "turbine"},       // a form, of a headword that only a pair has
        {"MLS_Danish", "imellem", "imellem", "between"},            // by way of Swedish
        {"MLS_Norwegian", "brukernavn", "brukernavn", "username"},  // by way of Danish
        {"MLS_Slovenian", "zasebnost", "zasebnost", "privacy"},     // by way of Serbo-Croatian
    });
}

// Turkish makes the one who does a thing of its verb: "kullanmak", use, makes "kullanıcı", user.
TEST(LookupProbe, ATurkishAgentNounIsTheAgentOfItsVerb) {
    expectFirstMeanings({
        {"MLS_Turkish", "kullanıcı", "kullanıcı", "user"},
        {"MLS_Turkish", "kullanıcının", "kullanıcı", "user"},  // and its forms
        {"MLS_Turkish", "yazıcı", "yazıcı", "scribe"},  // one that a dictionary gives keeps its entry, not "writer"
    });
}

TEST(LookupProbe, AWordOfNoLanguageIsAMiss) {
    const std::vector<Reply> replies = probe({{"MLS_German", "xqzzyv"}, {"MLS_English", "qqqxxx"}});
    ASSERT_EQ(replies.size(), 2u);
    for (const Reply& reply : replies) {
        EXPECT_FALSE(reply.found);
        EXPECT_EQ(reply.meaning, "");
    }
}

// A language's identifier that is near a real one, or made up, is refused rather than answered as a word not found.
TEST(LookupProbe, AnIdentifierOfNoLanguageIsRefused) {
    int status = 0;
    const std::vector<Reply> replies =
        probe({{"MLS_Chinese", "书"}, {"MLS_Klingon", "Qapla"}, {"MLS_ChineseSimplified", "书"}}, &status);
    ASSERT_EQ(replies.size(), 3u);
    EXPECT_FALSE(replies[0].found);
    EXPECT_TRUE(replies[0].error.contains("MLS_Chinese")) << replies[0].error.toStdString();
    EXPECT_FALSE(replies[1].error.isEmpty());
    EXPECT_TRUE(replies[2].found);  // the real identifier
    EXPECT_TRUE(replies[2].error.isEmpty());
    EXPECT_EQ(status, 2);
}

// Runs the probe's judge on the lines of a file of judged words, given `times` over.
std::unique_ptr<QProcess> judged(const QByteArray& lines, QTemporaryFile& file, int times = 1) {
    file.open();
    file.write(lines);
    file.close();
    auto process = std::make_unique<QProcess>();
    QStringList arguments{"--judge"};
    for (int i = 0; i < times; ++i) arguments << file.fileName();
    process->start(LOOKUP_PROBE, arguments);
    process->waitForFinished(120'000);
    return process;
}

QList<QJsonObject> jsonLines(const QByteArray& output) {
    QList<QJsonObject> lines;
    for (const QByteArray& line : output.split('\n'))
        if (!line.isEmpty()) lines.append(QJsonDocument::fromJson(line).object());
    return lines;
}

const QByteArray kJudged =
    "# a comment\n"
    "MLS_German\tHaus\tHOUSE|home\tDas Haus ist alt.\n"  // a sense in other letter case is no miss
    "MLS_German\tbraune\tblack\n"
    "MLS_German\tbei\twith|near\n"  // "at" first, "with" second
    "MLS_French\tterre\tpotato\tUne pomme de terre, cuite.\n";

// Per language in the file's order and for all: the shares right first and among the first three, alone and in the
// line. A word not right first, alone or in its line, is reported with what was shown alone and in its line.
TEST(LookupProbe, JudgesTheMeaningsShownAgainstTheAcceptedSenses) {
    QTemporaryFile file;
    const std::unique_ptr<QProcess> process = judged(kJudged, file);
    EXPECT_EQ(process->exitCode(), 0);
    const QList<QJsonObject> lines = jsonLines(process->readAllStandardOutput());
    ASSERT_EQ(lines.size(), 3);
    const struct {
        const char* language;
        int words;
        double rightFirst, amongThree, rightFirstInLine, amongThreeInLine;
    } expected[] = {
        {"MLS_German", 3, 1 / 3.0, 2 / 3.0, 1 / 3.0, 2 / 3.0},
        {"MLS_French", 1, 0, 0, 1, 1},  // "earth" alone, the potato in its line
        {"all", 4, 0.25, 0.5, 0.5, 0.75},
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[i]["language"].toString(), expected[i].language);
        EXPECT_EQ(lines[i]["words"].toInt(), expected[i].words);
        EXPECT_DOUBLE_EQ(lines[i]["right_first"].toDouble(), expected[i].rightFirst) << expected[i].language;
        EXPECT_DOUBLE_EQ(lines[i]["among_three"].toDouble(), expected[i].amongThree) << expected[i].language;
        EXPECT_DOUBLE_EQ(lines[i]["right_first_in_line"].toDouble(), expected[i].rightFirstInLine);
        EXPECT_DOUBLE_EQ(lines[i]["among_three_in_line"].toDouble(), expected[i].amongThreeInLine);
        EXPECT_FALSE(lines[i].contains("file"));  // one file
    }
    const QStringList misses = QString::fromUtf8(process->readAllStandardError()).trimmed().split('\n');
    ASSERT_EQ(misses.size(), 3);
    EXPECT_EQ(misses[0], "MLS_German\tbraune\tbrown");
    EXPECT_TRUE(misses[1].startsWith("MLS_German\tbei\tat")) << misses[1].toStdString();
    EXPECT_TRUE(misses[2].startsWith("MLS_French\tterre\t")) << misses[2].toStdString();
    EXPECT_TRUE(misses[2].endsWith("\tpotato")) << misses[2].toStdString();
}

// A sense that is nothing but a remark in brackets is what the remark says.
TEST(LookupProbe, ASenseInBracketsIsWhatItSays) {
    QTemporaryFile file;
    const std::unique_ptr<QProcess> process = judged("MLS_ChineseSimplified\t的\tpossessive particle\n", file);
    const QList<QJsonObject> lines = jsonLines(process->readAllStandardOutput());
    ASSERT_EQ(lines.size(), 2);
    EXPECT_DOUBLE_EQ(lines[0]["right_first"].toDouble(), 1.0);
}

// Each file is judged by itself, and then all of them together.
TEST(LookupProbe, JudgesSeveralFilesEachAndTogether) {
    QTemporaryFile file;
    const std::unique_ptr<QProcess> process = judged(kJudged, file, 2);
    EXPECT_EQ(process->exitCode(), 0);
    const QList<QJsonObject> lines = jsonLines(process->readAllStandardOutput());
    ASSERT_EQ(lines.size(), 9);
    const QString name = QFileInfo(file.fileName()).fileName();
    EXPECT_EQ(lines[2]["file"].toString(), name);
    EXPECT_EQ(lines[5]["file"].toString(), name);
    EXPECT_EQ(lines[8]["file"].toString(), "all");
    EXPECT_EQ(lines[8]["language"].toString(), "all");
    EXPECT_EQ(lines[8]["words"].toInt(), 8);
    EXPECT_DOUBLE_EQ(lines[8]["right_first_in_line"].toDouble(), 0.5);
}

TEST(LookupProbe, AJudgedFileWithAnUnknownLanguageOrABrokenLineIsRefused) {
    for (const QByteArray& lines : {QByteArray("MLS_Chinese\t书\tbook\n"), QByteArray("MLS_German\tHaus\n")}) {
        QTemporaryFile file;
        const std::unique_ptr<QProcess> process = judged(lines, file);
        EXPECT_EQ(process->exitCode(), 1) << lines.toStdString();
        EXPECT_TRUE(process->readAllStandardOutput().isEmpty());
    }
}

}  // namespace
}  // namespace pg::test
