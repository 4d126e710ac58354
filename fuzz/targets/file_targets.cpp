/*
 * Feeds fuzz input to the program's file readers and importers. Some targets take the input as the
 * file itself; others build a sound file and treat the input as patches to it, so that changes get
 * past compression and checksums. A target's temporary folder lasts from one run to the next, so a
 * run clears its output or restores the patched files before the reader starts. The map at the end
 * names the targets and says how to make them.
 */
#include <QDir>

#include "dictionary/data_source_repository.h"
#include "dictionary/offline/lingoes/lingoes_engine.h"
#include "dictionary/offline/lingoes/lingoes_reader.h"
#include "dictionary/offline/meridex/meridex_engine.h"
#include "dictionary/offline/quillon/quillon_engine.h"
#include "dictionary/offline/stardict/stardict_import.h"
#include "dictionary/offline/stardict/tarball.h"
#include "foundation/zip_controller.h"
#include "fuzz/targets/patches.h"
#include "fuzz/targets/target.h"
#include "ocr/controller/stardict_requests.h"
#include "platform/keyed_archive.h"
#include "platform/property_list.h"
#include "tests/support/dictionary_files/imported_files.h"
#include "tests/support/dictionary_files/meridex_package.h"
#include "tests/support/dictionary_files/quillon_package.h"
#include "userdata/bookmark_store.h"
#include "userdata/exchange/bookmark_exchange.h"

namespace pg::fuzz {
namespace {

using namespace test;

// The input is one file, which is unpacked or imported into an empty folder.
class Import : public Target {
public:
    // Final, so that a subclass supplies only seeds and take. The output folder is deleted first
    // because files unpacked from an earlier input would otherwise mix with those of this one.
    bool run(const QByteArray& input) final {
        writeBytes(path("input"), input);
        QDir(path("output")).removeRecursively();
        QDir().mkpath(path("output"));
        return take(path("input"), path("output"));
    }

private:
    virtual bool take(const QString& file, const QString& folder) = 0;
};

std::vector<TarMember> fruit() {
    return starDictSet("set", "Fruit", {{"apple", "round & red\nsweet"}, {"Apple", "a firm"}, {"pear", "green"}});
}

// The first byte chooses a set of members; the rest patches their archive before it is compressed, past the
// checksums of bzip2.
class Tar : public Target {
    // Gives 14 inputs: two sets with seven patch lists each. The first is a lone zero byte, which
    // means the fruit set without a patch, hence a sound archive.
    std::vector<QByteArray> seeds() override {
        std::vector<QByteArray> seeds;
        for (char set = 0; set < 2; ++set)
            for (const QByteArray& patches : patchSeeds()) seeds.push_back(set + patches);
        return seeds;
    }

    bool run(const QByteArray& input) override {
        if (input.isEmpty()) return false;
        using enum TarMember::Kind;
        // Names and link targets that climb: seen from g, ../../i lies beside the output folder,
        // not in it. The hard link f names d, the member before it.
        const std::vector<TarMember> links = {
            {"a/../b", "c", SymbolicLink}, {"d", "e"}, {"f", "d", HardLink}, {"g/h", "../../i", SymbolicLink}};
        const QByteArray patches = input.mid(1);
        // With one piece in all, a patch's first byte is reduced modulo 1 to 0, so no patch is
        // passed over for naming another piece.
        const auto damage = [&](const QByteArray& archive) { return patched(archive, 0, 1, patches); };
        writeBytes(path("input"), test::tarball(input[0] & 1 ? links : fruit(), damage));
        QDir(path("output")).removeRecursively();
        QDir().mkpath(path("output"));
        quint64 budget = 1 << 20;
        return pg::tarball::extract(path("input"), pg::tarball::Packing::TarBZip2, path("output"), budget,
                                    [](double) {})
            .has_value();
    }
};

class Zip : public Import {
    std::vector<QByteArray> seeds() override {
        writeBytes(path("source/folder/words.txt"), QByteArray("garden ").repeated(20));
        writeBytes(path("source/short"), "x");
        std::vector<QByteArray> archives;
        for (const QString password : {"secret", ""}) {
            // Without this the second archive would meet the first under the same name.
            QFile::remove(path("seed.zip"));
            if (VXZipController().zipWithSrcDir(path("source"), {}, path("seed.zip"), password))
                archives.push_back(readBytes(path("seed.zip")));
        }
        return archives;
    }

    bool take(const QString& file, const QString& folder) override {
        return VXZipController::unzipWithSrcFile(file, folder, "secret").has_value();
    }
};

class Lingoes : public Import {
    std::vector<QByteArray> seeds() override {
        const std::vector<Ld2Entry> entries = {{"apple", "<C><F><H /><I><N>round</N></I></F></C>"},
                                               {"pear", "<Y O=\"apple\">梨</Y>", {0}}};
        // The second file has a block size of 32, less than the 38 characters of apple's
        // definition, so that text cannot lie in a single block.
        return {ld2File(entries), ld2File(entries, {true, true, true, 32})};
    }

    bool take(const QString& file, const QString& folder) override {
        // A block's checksum turns most damage away, so the markup gets the input directly as well.
        using Engine = LingoesDictionaryTranslationEngine;
        // The converted text is dropped; the point is that the conversion comes through. It
        // precedes parse so that input which parse rejects has reached it too.
        Engine::noHTMLResultFromHTMLResult(Engine::formattedLingoesResultFromRawResult(readBytes(file)));
        if (!LingoesLd2Reader::parse(file, folder)) return false;
        const auto reader = LingoesLd2Reader::open(folder);
        return reader && reader->lookup("apple") && reader->lookup("pear");
    }
};

// The patches go into the inflated index, headwords and definitions, past the blocks' checksums.
class LingoesBlocks : public Target {
    std::vector<QByteArray> seeds() override { return patchSeeds(); }

    bool run(const QByteArray& input) override {
        const std::vector<Ld2Entry> entries = {{"apple", "<C><F><H /><I><N>round</N></I></F></C>"},
                                               {"pear", "<Y O=\"apple\">梨</Y>", {0}},
                                               {"plum", "dark"}};
        // The first byte serves twice: its lowest bit sets the three flags, and it is also the
        // piece byte of the first patch, which has no effect while there is only one piece. In the
        // seeds it equals the action, so kSetByte (0) runs without the flags and kSetBytes (1)
        // with them.
        const bool isWide = !input.isEmpty() && input[0] & 1;
        const auto damage = [&](const QByteArray& inflated) { return patched(inflated, 0, 1, input); };
        writeBytes(path("input.ld2"), ld2File(entries, {isWide, isWide, isWide, 24, damage}));
        QDir(path("output")).removeRecursively();
        QDir().mkpath(path("output"));
        if (!LingoesLd2Reader::parse(path("input.ld2"), path("output"))) return false;
        const auto reader = LingoesLd2Reader::open(path("output"));
        if (!reader) return false;
        bool findsAll = true;
        // The &= goes on to the later words after a miss, so one damaged entry does not keep the
        // others from being read.
        for (const char* word : {"apple", "pear", "plum"}) findsAll &= reader->lookup(word).has_value();
        (void)reader->lookup("zebra");
        return findsAll;
    }
};

// The patches go into the members before they are packed, past the archive's checksums.
// Many entries that each refer to many others, or a text that is repeated: small files that unpack to a great deal.
// The first two bytes give the number of entries, the third the references of each, the fourth the length of each
// definition in kilobytes; the rest patches the inflated data. The parse must stay within its file's bounds.
class LingoesReferences : public Target {
    // Each shape comes with seven patch lists, 28 seeds in all. 00020100 gives 3 entries with one
    // reference each, 1f40ff00 gives 8001 entries with 255 each, and 000100ff gives 2 entries of
    // 261120 characters. 0400ff40 gives 1025 entries with 255 references, whose 65536 characters
    // are capped at 32736.
    std::vector<QByteArray> seeds() override {
        std::vector<QByteArray> seeds;
        for (const QByteArray& shape : {QByteArray::fromHex("00020100"), QByteArray::fromHex("1f40ff00"),
                                        QByteArray::fromHex("000100ff"), QByteArray::fromHex("0400ff40")})
            for (const QByteArray& patches : patchSeeds()) seeds.push_back(shape + patches);
        return seeds;
    }

    bool run(const QByteArray& input) override {
        if (input.size() < 4) return false;
        // The casts keep bytes above 127 from turning negative where char is signed. The result
        // lies between 1 and 8192; it must not be zero, as it is a divisor below.
        const int count = (static_cast<uchar>(input[0]) << 8 | static_cast<uchar>(input[1])) % 8192 + 1;
        const int references = static_cast<uchar>(input[2]);
        // What the writer here is given stays within 32 MB; what the parse makes of it is the question.
        const qsizetype definitionLength =
            std::min<qsizetype>(qsizetype{static_cast<uchar>(input[3])} << 10, (32 << 20) / count);
        std::vector<Ld2Entry> entries;
        // An entry's references all name the next entry, and the last entry leads back to the
        // first: of three, 0 refers to 1, 1 to 2 and 2 to 0. Following them therefore never ends
        // by itself. A length byte of 0 still gives one character.
        for (int i = 0; i < count; ++i)
            entries.push_back({"w" + QString::number(i), QString(std::max<qsizetype>(definitionLength, 1), u'd'),
                               std::vector<int>(references, (i + 1) % count)});
        const auto damage = [&](const QByteArray& inflated) { return patched(inflated, 0, 1, input.mid(4)); };
        writeBytes(path("input.ld2"), ld2File(entries, {.blockSize = 1 << 20, .damage = damage}));
        QDir(path("output")).removeRecursively();
        QDir().mkpath(path("output"));
        if (!LingoesLd2Reader::parse(path("input.ld2"), path("output"))) return false;
        const auto reader = LingoesLd2Reader::open(path("output"));
        return reader && reader->lookup("w0").has_value();
    }
};

class StarDict : public Target {
    std::vector<QByteArray> seeds() override { return patchSeeds(); }

    bool run(const QByteArray& input) override {
        std::vector<TarMember> members = fruit();
        // The index says which member this is, and 3 is the modulus for a patch's piece byte, so a
        // byte of 4 patches the second member. A member at index 3 or above would never be
        // patched.
        for (int index = 0; TarMember & member : members) member.content = patched(member.content, index++, 3, input);
        writeBytes(path("set.tar.bz2"), test::tarball(members));
        QDir folder(path("output"));
        folder.removeRecursively();
        QDir().mkpath(folder.path());
        StarDictDataParsingController().phraseModelImportFromTarballBZ2File(path("set.tar.bz2"), folder.path());
        // The import's outcome is judged by the subfolder it leaves, of which the first listed is
        // entered. Without one, the fallback name leads nowhere, cd fails and the input counts as
        // rejected.
        if (!folder.cd(folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot).value(0, "none"))) return false;
        const auto files =
            openStarDictFileMappingWithIdxFile(folder.filePath("dict.idx"), folder.filePath("dict.dict"));
        if (!files) return false;
        for (const char* word : {"apple", "pear", "zebra"})
            (void)files->dictionaryResultArrayFromStarDictWithSourcePhrase(word);
        return true;
    }
};

// An exported bookmark file, imported into an empty store, which is then read back whole.
class Bookmarks : public Import {
    std::vector<QByteArray> seeds() override {
        const PGBookmarkDataModel tree{{.sourcePhrase = "tree's",
                                        .targetPhrase = "樹",
                                        .sourceLanguage = "en",
                                        .targetLanguage = "zh-TW",
                                        .translateSourceType = TranslateSourceType::StarDict,
                                        .specialDictionaryName = "Mine",
                                        .optionString = "<b>樹</b>"},
                                       {},
                                       700'000'000.25,
                                       BookmarkType::Word,
                                       4};
        PGBookmarkDataModel sentence = tree;
        sentence.sourcePhrase = "The tree stood by the mill.";
        sentence.translateSourceType = TranslateSourceType::Quillon;
        sentence.bookmarkType = BookmarkType::Sentence;
        // Bookmarks left by an earlier call would otherwise end up in the export.
        QDir(path("seed")).removeRecursively();
        PGBookmarkDataController store(path("seed"));
        // The returned copy is kept for its BookmarkID, which ties the tag below to this bookmark;
        // the sentence stays untagged.
        const PGBookmarkDataModel stored = store.addBookmark(tree).value();
        (void)store.addBookmark(sentence);
        const PGBookmarkTagModel tag = store.addBookmarkTagModel("plants").value();
        (void)store.addTagID(tag.tagID, stored.BookmarkID);
        (void)PGBookmarkDataExchangeController(store).exportObject(store.readBookmarkModels(), path("seed.vxbm"));
        return {readBytes(path("seed.vxbm"))};
    }

    bool take(const QString& file, const QString& folder) override {
        PGBookmarkDataController store(folder);
        if (!PGBookmarkDataExchangeController(store).importDataFromFilePath({file}).succeeded) return false;
        for (const PGBookmarkDataModel& bookmark : store.readBookmarkModels()) (void)store.tagListOfBookmark(bookmark);
        (void)store.bookmarkTagModelsList();
        (void)store.bookmarkTimeSectionTitles();
        return store.numberOfBookmarksFromTag() > 0;
    }
};

// A settings file as a user may have edited it by hand: read whole, or entry by entry where it is damaged. What reads
// must be written so that it reads again as the same, or a setting would change each time the program starts.
class Settings : public Target {
    std::vector<QByteArray> seeds() override {
        // Mixes the kinds of value with nesting and control characters. Two literals are split
        // because a hex escape takes in all the hex digits that follow: \x01feed would be one
        // escape, not a control character before a word.
        QVariantMap settings{{"PreferenceController_Source", "MLS_English"},
                             {"Volume", 0.75},
                             {"Opened", 42},
                             {"Shown", true},
                             {"Since", QDateTime::fromSecsSinceEpoch(700'000'000, Qt::UTC)},
                             {"Token", QByteArray("\x01\x02 key")},
                             {"Line\x01"
                              "feed",
                              QString("a\rb\x02"
                                      "c")},
                             {"Recent", QVariantList{"樹", QVariantMap{{"depth", QVariantList{1, 2}}}}}};
        return {plist::serialize(settings).value(), KeyedArchive::of(Sample{}).toData().value()};
    }

    bool run(const QByteArray& input) override {
        const Result<QVariant> whole = plist::parse(input);
        const QVariantMap entries = plist::readableEntries(input);
        (void)KeyedArchive::fromData(input);
        // Both readings are checked, even where the whole file parses. Where it does not, an
        // invalid QVariant stands in for it.
        for (const QVariant& value : {whole.value_or(QVariant()), QVariant(entries)}) {
            const Result<QByteArray> written = plist::serialize(value);
            if (!written) continue;
            // Compares two written forms, not the input, which may be laid out differently from
            // what serialize writes. A value that serialize refuses is skipped, as there is
            // nothing to read again.
            const Result<QByteArray> again = plist::parse(*written).and_then(plist::serialize);
            // Aborting makes a changed setting count as a crash; returning false would look like
            // an input that was merely rejected.
            if (!again || *again != *written) std::abort();
        }
        return whole.has_value();
    }

    struct Sample {
        void encode(KeyedArchive& archive) const { archive.encode("name", "mill"); }
        static Sample decode(const KeyedArchive&) { return {}; }
    };
};

struct Question {
    QString word;
    QString from;
    QString to;
};

// A package of several files is patched, and asked for its words.
template <typename Engine>
class Package : public Target {
public:
    // The order matters: write fills the user folder, and only then is PatchedFolder made, because
    // it remembers the files it finds at construction. Made earlier, it would have nothing to
    // patch.
    Package(void (*write)(const QString& folder), std::vector<Question> questions) : questions_(std::move(questions)) {
        write(repository_.userFolder());
        files_.emplace(repository_.userFolder());
    }

    std::vector<QByteArray> seeds() override { return patchSeeds(); }

    bool run(const QByteArray& input) override {
        files_->apply(input);
        // Made after the patches are in place and anew for each input, so nothing held in the
        // engine object carries over.
        const Engine engine;
        bool answersAll = true;
        for (const auto& [word, from, to] : questions_) {
            const LookupRequest request{word, from, to, repository_};
            for (const auto& answer : {engine.translationWithString(request), engine.dictionaryWithString(request)})
                answersAll &= answer && !answer->isEmpty();
        }
        return answersAll;
    }

private:
    DictionaryDataSourceRepository repository_{path("user"), path("bundled")};
    std::vector<Question> questions_;
    std::optional<PatchedFolder> files_;
};

// The headwords have to match the questions in fileTargets; otherwise even the input without
// patches would not be answered in full.
void writeQuillon(const QString& folder) {
    writeQuillonDictionary(folder + "/quillon", quillon::kEnglishToTraditional,
                           {{"book", "~Abook\n~MbUk\n~Cn.\n~I1. ~b書~b\n~Ean ~n1~n example\n~OAbooks\n~Ta\tb\n"},
                            {"plain", "~Aplain\n~Iflat\n", QuillonEntry::kPlain}},
                           QuillonTags::WithTables);
    writeQuillonDictionary(folder + "/quillon", quillon::kSimplifiedToEnglish, {{"书", "~A书\n~Jbook\n", 2}});
}

void writeMeridex(const QString& folder) {
    using enum MeridexEntry::Slot;
    const QString package = folder + "/meridex";
    // The question asks for bows while both entries say bow, so an answer depends on the engine
    // getting from the inflected form to the headword.
    writeMeridexDictionary(
        package, meridex::Direction::EnglishToChinese,
        {{"bow", "bAu", "\2(快;速)鞠躬\33动\31例\30注意", WithoutPrefix}, {"bow", "", "\1弓", Indirect}});
    writeMeridexDictionary(package, meridex::Direction::ChineseToEnglish, {{"书", "shu", "book; letter\2write"}});
    writeMeridexJapanese(package, {{"本", "ほん", {{"书,书籍", {1}}}}}, {{"书", "", {{"本"}}}});
}

}  // namespace

Targets fileTargets() {
    const QString english = "MLS_English";
    const QString simplified = "MLS_ChineseSimplified";
    const QString rows = "(Landscape)";
    const QString traditional = "MLS_ChineseTraditional";
    const std::vector<Question> quillon = {
        {"book", english, traditional}, {"plain", english, traditional}, {"书", simplified + rows, english}};
    const std::vector<Question> meridex = {{"bows", english, simplified},
                                           {"书", simplified + rows, english},
                                           {"本", "MLS_Japanese" + rows, simplified},
                                           {"书", simplified + rows, "MLS_Japanese"}};
    // Each value is a factory with its own copies of the arguments, so a call yields a new target
    // with its own temporary folder. Names must differ from those in the other lists: allTargets
    // joins them with merge, which keeps the entry already there and leaves the newcomer out.
    return {
        {"bookmarks", maker<Bookmarks>()},
        {"settings", maker<Settings>()},
        {"tar", maker<Tar>()},
        {"zip", maker<Zip>()},
        {"lingoes", maker<Lingoes>()},
        {"lingoes_blocks", maker<LingoesBlocks>()},
        {"lingoes_references", maker<LingoesReferences>()},
        {"stardict", maker<StarDict>()},
        {"quillon", maker<Package<QuillonDictionaryTranslationEngine>>(writeQuillon, quillon)},
        {"meridex", maker<Package<MeridexDictionaryTranslationEngine>>(writeMeridex, meridex)},
    };
}

}  // namespace pg::fuzz
