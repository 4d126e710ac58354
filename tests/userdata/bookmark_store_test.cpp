/*
 * Checks the bookmark store against a real database: what makes two bookmarks the same, how they
 * are searched, tagged, sorted by day and imported, and what remains after a write fails or is cut
 * off. Tests write through the public calls and read back through others, often counting rows of
 * the side tables too, since a bookmark is spread over several tables that must change together.
 * The last test also writes to the history store, as both must come through a killed process
 * whole.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "tests/userdata/store_fixture.h"

namespace pg::test {
namespace {

using testing::ElementsAre;
using enum BookmarkType;

// Adds shorthands to the shared fixture, which supplies the stores and phrase().
class Bookmarks : public Stores {
protected:
    // Takes the result's value at once, so it is meant for phrases not yet bookmarked; a test that
    // expects a refusal calls the store itself.
    PGBookmarkDataModel add(const QString& text, BookmarkType type = Word) {
        return bookmarks.addBookmarkWithDictionaryPhrase(phrase(text), type).value();
    }

    // The bookmark is looked up by its phrase, which must already be stored.
    QStringList tagsOf(const QString& text) {
        return bookmarks.tagListOfBookmark(bookmarks.bookmarkModelFromDictionaryPhrase(phrase(text)).value());
    }
};

TEST_F(Bookmarks, APhraseIsBookmarkedOnceWhateverItsKind) {
    PGBookmarkDataModel stored = add("it's");
    // The kind is no part of a bookmark's identity: the phrase stored as a word is refused as a
    // sentence.
    EXPECT_FALSE(bookmarks.addBookmarkWithDictionaryPhrase(phrase("it's"), Sentence));

    stored.rating = 4;
    stored.optionString = "<p>'</p>";
    ASSERT_TRUE(bookmarks.updateBookmark(stored));
    EXPECT_THAT(bookmarks.readBookmarkModels(), ElementsAre(stored));
    // Reading without HTML leaves the field empty in the answer; the stored text is not touched.
    EXPECT_EQ(bookmarks.readBookmarkModels({}, PhraseStore::Content::WithoutHTML).front().optionString, "");

    // The id is taken as plain text and matches no bookmark, which still counts as success.
    // Spliced into the statement, its quotes would make the condition true for every row and empty
    // the table.
    ASSERT_TRUE(bookmarks.deleteBookmarkOfBookmarkID("' OR ''='"));
    EXPECT_TRUE(bookmarks.isBookmarkIDExistInBookmark(stored.BookmarkID));
    ASSERT_TRUE(bookmarks.deleteBookmark(stored));
    // Deleting a bookmark has to take its row in the side table along, or counts and sections
    // built on that table would drift.
    EXPECT_EQ(bookmarks.recordCountWithTableName("tbFirstLetterOfBookmark"), 0);
}

TEST_F(Bookmarks, AnEmptyPartOfAPhraseIsLeftOutOfItsIdentity) {
    PGDictionaryPhraseModel stored = phrase("apple");
    stored.specialDictionaryName = "Fruit";
    // A second bookmark shows that the empty parts below do not simply match whatever is stored
    // first.
    add("pear");
    ASSERT_TRUE(bookmarks.addBookmarkWithDictionaryPhrase(stored, Word));

    PGDictionaryPhraseModel asked = stored;
    // An empty part is not compared at all, so the phrase still finds the bookmark that has both
    // parts filled in. A part that is given must match: "fr" finds nothing.
    asked.targetLanguage.clear();
    asked.specialDictionaryName.clear();
    EXPECT_EQ(bookmarks.bookmarkModelFromDictionaryPhrase(asked).value().sourcePhrase, "apple");
    EXPECT_FALSE(bookmarks.addBookmarkWithDictionaryPhrase(asked, Word)) << "it is the same bookmark";
    asked.targetLanguage = "fr";
    EXPECT_FALSE(bookmarks.bookmarkModelFromDictionaryPhrase(asked));
}

TEST_F(Bookmarks, WordsAreFoundByTheirBeginningAndSentencesAnywhere) {
    add("O'Clock");
    add("five o'clock");
    add("It is five o'clock.", Sentence);
    const auto search = [&](BookmarkType type) {
        return wordsOf(bookmarks.readBookmarkModels({.searchString = "o'c", .bookmarkType = type}));
    };
    // "five o'clock" is a word too, but has the text in its middle. The search ignores case, so
    // "o'c" finds "O'Clock".
    EXPECT_THAT(search(Word), ElementsAre("O'Clock"));
    EXPECT_THAT(search(Sentence), ElementsAre("It is five o'clock."));
    // Across all kinds the text may stand anywhere, which brings in "five o'clock" as the third.
    EXPECT_EQ(search(Any).size(), 3);
}

TEST_F(Bookmarks, ABookmarkIsEitherUnfiledOrTagged) {
    const QString id = add("tree").BookmarkID;
    add("other");
    const PGBookmarkTagModel nature = bookmarks.addBookmarkTagModel("Nature").value();
    const PGBookmarkTagModel exam = bookmarks.addBookmarkTagModel("Exam").value();
    EXPECT_EQ(nature, (PGBookmarkTagModel{"Nature", 1, 2}));

    // Unfiled comes first and must give way to the first real tag. Exam is added twice: the repeat
    // succeeds but changes nothing, and the tags stay in the order they were given, not the order
    // they were made.
    for (const qint64 tagID : {PGBookmarkTagModel::kUnfiledID, exam.tagID, nature.tagID, exam.tagID})
        ASSERT_TRUE(bookmarks.addTagID(tagID, id));
    EXPECT_THAT(tagsOf("tree"), ElementsAre("Exam", "Nature"));
    EXPECT_THAT(bookmarks.bookmarkTagModelsList(),
                ElementsAre(PGBookmarkTagModel{"All", -1, 0, 2}, PGBookmarkTagModel{"Unfiled", 0, 1, 0},
                            PGBookmarkTagModel{"Nature", 1, 2, 1}, PGBookmarkTagModel{"Exam", 2, 3, 1}));

    // The two tags leave in different ways: Nature is taken off this bookmark, while Exam is
    // deleted as a tag and so comes off its bookmarks. With none left the bookmark is Unfiled
    // again. Nature keeps its name below, and Exam has none.
    ASSERT_TRUE(bookmarks.deleteTagID(nature.tagID, id));
    ASSERT_TRUE(bookmarks.deleteBookmarkTagModel(exam));
    EXPECT_THAT(tagsOf("tree"), ElementsAre("Unfiled"));
    EXPECT_EQ(bookmarks.tagFromTagID(PGBookmarkTagModel::kUnfiledID), "Unfiled");
    EXPECT_EQ(bookmarks.tagFromTagID(-1), "All");
    EXPECT_EQ(bookmarks.tagFromTagID(nature.tagID), "Nature");
    EXPECT_EQ(bookmarks.tagFromTagID(exam.tagID), std::nullopt);
}

TEST_F(Bookmarks, TimeSectionsAreTheLocalDaysNewestFirst) {
    // Half past midnight and half an hour before the next one are the same local day, though
    // outside UTC one of them may fall on another UTC day. The order of adding is mixed, so the
    // sorting must come from the times.
    const std::pair<const char*, QDateTime> added[] = {
        {"morning", QDateTime({2024, 3, 1}, {0, 30})},
        {"older", QDateTime({2024, 2, 28}, {12, 0})},
        {"night", QDateTime({2024, 3, 1}, {23, 30})},
    };
    for (const auto& [text, when] : added) {
        PGBookmarkDataModel bookmark = add(text);
        // Adding takes no time as an argument, so the wanted one is written by an update.
        bookmark.BookmarkAddTime = storedTimeFromDate(when);
        ASSERT_TRUE(bookmarks.updateBookmark(bookmark));
    }
    EXPECT_THAT(bookmarks.bookmarkTimeSectionTitles(), ElementsAre("2024/03/01", "2024/02/28"));
}

TEST_F(Bookmarks, TagNamesAreChecked) {
    ASSERT_TRUE(bookmarks.addBookmarkTagModel("Work"));
    // Blanks alone count as empty, and reserved names are refused in any case and in other
    // languages too. "All " is compared with its space and so is not reserved. The length limit is
    // 40: 41 characters are too many.
    const std::pair<QString, TagCheck> cases[] = {
        {" \t", TagCheck::Empty},
        {"a,b", TagCheck::HasSeparator},
        {"ALL", TagCheck::Reserved},
        {"미분류", TagCheck::Reserved},
        {"All ", TagCheck::Valid},
        {"Work", TagCheck::Exists},
        {QString(40, u'x'), TagCheck::Valid},
        {QString(41, u'x'), TagCheck::TooLong},
    };
    for (const auto& [name, verdict] : cases) EXPECT_EQ(bookmarks.checkTagString(name), verdict) << qPrintable(name);
}

TEST_F(Bookmarks, AnImportTakesNothingAwayAndTrustsNothing) {
    // Each record asks for a rating of 99, which must be brought down to 5, the highest.
    const auto import = [&](const char* text, const QStringList& tags) {
        PGBookmarkDataModel record{phrase(text)};
        record.rating = 99;
        ASSERT_TRUE(bookmarks.importBookmark(record, tags));
    };
    import("kept", {"すべて", "Work"});
    import("kept", {"Unfiled", "Home"});
    import("new", {"Work", "Unfiled"});
    import("odd", {"a,b", " ", QString(41, u'x')});

    // The second import adds Home and keeps Work; the reserved names are dropped, and Unfiled does
    // not strip a bookmark that already has tags. For a new bookmark Unfiled wins over the Work
    // beside it, and one whose names are all invalid ends up Unfiled.
    EXPECT_THAT(tagsOf("kept"), ElementsAre("Work", "Home"));
    EXPECT_THAT(tagsOf("new"), ElementsAre("Unfiled"));
    EXPECT_THAT(tagsOf("odd"), ElementsAre("Unfiled"));
    // The four are All, Unfiled, Work and Home, so no invalid name became a tag.
    EXPECT_EQ(bookmarks.numberOfBookmarkTags(), 4);
    EXPECT_EQ(bookmarks.numberOfBookmarksFromTag({.bookmarkType = Word}), 3);
    EXPECT_EQ(bookmarks.readBookmarkModels().front().rating, 5);
}

TEST_F(Bookmarks, AFailedDeletionDeletesNothing) {
    const PGBookmarkDataModel stored = add("tree");
    // With this table gone, one statement of the deletion fails. The bookmark's own row must then
    // come back with the rest.
    ASSERT_TRUE(bookmarks.runCommand("DROP TABLE tbTagIDOfBookmark"));
    EXPECT_FALSE(bookmarks.deleteBookmark(stored));
    EXPECT_TRUE(bookmarks.isBookmarkIDExistInBookmark(stored.BookmarkID));
}

TEST_F(Bookmarks, BothStoresAreWholeAfterAWriterIsKilled) {
    for (int round = 0; round < 12; ++round) {
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            // The child never leaves this loop, so it cannot run on into the parent's part of the
            // test; only the signal ends it. Results are ignored, as the child has no way to
            // report them.
            for (int i = 0;; ++i) {
                const PGDictionaryPhraseModel word = phrase(QString("word %1 %2").arg(round).arg(i));
                std::ignore = history.recordLookup(word);
                std::ignore = bookmarks.importBookmark({word}, {"Tag"});
            }
        }
        // The delay grows from 0 to 77 milliseconds over the rounds, so the kill falls at
        // different points of a write.
        usleep(round * 7000);
        kill(writer, SIGKILL);
        // Waiting makes sure the writer is gone, and its locks with it, before the next round
        // starts.
        waitpid(writer, nullptr, 0);
    }

    // The stores must still take writes after the last kill, not merely be readable.
    ASSERT_TRUE(history.recordLookup(phrase("afterwards")));
    ASSERT_TRUE(bookmarks.importBookmark({phrase("afterwards")}, {"Tag"}));
    EXPECT_EQ(history.recordCountWithTableName("tbHistoryFirstLetter"), history.recordCount());
    // Each bookmark here has one first-letter row and exactly one tag, so both tables must count
    // as many rows as there are bookmarks. A write cut in half would leave them unequal.
    for (const char* table : {"tbFirstLetterOfBookmark", "tbTagIDOfBookmark"})
        EXPECT_EQ(bookmarks.recordCountWithTableName(table), bookmarks.numberOfBookmarksFromTag()) << table;
    for (PhraseStore* store : std::initializer_list<PhraseStore*>{&history, &bookmarks})
        EXPECT_EQ(store->integerResultWithCommand("SELECT integrity_check = 'ok' FROM pragma_integrity_check"), 1);
}

}  // namespace
}  // namespace pg::test
