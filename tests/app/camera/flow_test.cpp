/*
 * Checks the steps between a camera frame and a translated candidate, without the camera screen.
 * The first tests give plain values to the geometry, the acceptance rule, the stability filter,
 * the candidate table and the camera view. The tests of Flow start the program for its services
 * and hand phrases to a LookupFlow of their own, as recognized frames would, or give pictures to a
 * BandReader. Lookups run on after handlePhrases returns, so a test waits for isLookingUp to turn
 * false before it reads translations or failures.
 */
#include <QSignalSpy>
#include <QTest>

#include "app/camera/band_reader.h"
#include "app/camera/camera_view.h"
#include "app/camera/candidate_table_controller.h"
#include "app/camera/lookup_flow.h"
#include "app/camera/recognize_operation.h"
#include "dictionary/online/online_engine.h"
#include "platform/camera/picture_source.h"
#include "platform/user_defaults.h"
#include "tests/support/app/program.h"
#include "tests/support/translation_server/translation_server.h"

namespace pg::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// To fill a view of 414 x 648, a 640 x 480 frame is enlarged 1.35 times and one of 828 x 1496 is
// halved. The lens, about 333 px wide on the view, thus covers 247 px of the first and 667 px of
// the second.
TEST(BandGeometry, TheTargetFollowsABandThatTheFrameCuts) {
    // In a 640 x 480 frame the lens's centre is 143 px from the top, so the band loses 57 px.
    const Magnifier lens = Magnifier::inViewOfWidth(414);
    // Uncut, the band is 400 px high around 143, from -57 to 343; what remains is the 343 px from
    // 0 down.
    const Band::Cut cut =
        bandUnderMagnifier(lens, {640, 480}, {414, 648}, TextDirection::Horizontal).cutFrom({640, 480});
    EXPECT_EQ(cut.rect, QRect(197, 0, 247, 343));
    // The target counts from the corner of the cut, so adding the corner must give the lens's
    // centre in the frame again, however much was cut off.
    EXPECT_EQ(cut.rect.topLeft() + cut.target, QPoint(320, 143));

    // For vertical text the sides change places: 400 px across the columns and the lens's 667 px
    // along them.
    const Band vertical = bandUnderMagnifier(lens, {828, 1496}, {414, 648}, TextDirection::Vertical);
    EXPECT_EQ(vertical.rect.size().toSize(), QSize(400, 667));
    EXPECT_EQ(vertical.target.toPoint(), QPoint(414, 487));
}

TEST(BandGeometry, AroundATapAndOfAStill) {
    using enum TextDirection;
    // Across the text the band takes a third of the picture, 900 / 3 = 300, and stops at 400 where
    // a third would be 500. Near an edge it keeps its size and starts at 0: centred on 20 it would
    // begin at -130.
    EXPECT_EQ(bandAroundTap({10, 20}, {1200, 900}, Horizontal).rect, QRectF(0, 0, 1200, 300));
    EXPECT_EQ(bandAroundTap({1000, 700}, {1200, 1500}, Horizontal).rect, QRectF(400, 500, 1200, 400));
    EXPECT_EQ(bandAroundTap({1000, 700}, {3000, 1500}, Vertical).rect, QRectF(800, 0, 400, 1500));

    // The crop has the view's proportions and lies in the middle: 720 x 400 / 600 = 480 px wide,
    // beginning at (1280 - 480) / 2 = 400. In the second case the height is 3 px off the exact
    // 1200, which is too little to cut.
    EXPECT_EQ(previewCropOfStill({1280, 720}, {400, 600}), QRect(400, 0, 480, 720));
    EXPECT_EQ(previewCropOfStill({800, 1203}, {400, 600}), QRect(0, 0, 800, 1203));
}

TEST(AcceptanceRule, AnUnknownReadingMustRepeat) {
    // A verdict string has one sign a reading, y for passed, so its places match those of the
    // list. The word "known" plays a word of the dictionary.
    const auto verdicts = [](const QStringList& readings) {
        AcceptanceRule rule;
        std::string passed;
        for (const QString& reading : readings) passed += rule.checkOCRResult(reading, reading == "known") ? 'y' : '-';
        return passed;
    };
    // Five readings that are alike let the sixth pass, and the count then starts anew. Letter case
    // makes no difference, and "a qx" goes with "qx" because it contains it.
    EXPECT_EQ(verdicts({"qx", "QX", "a qx", "qx", "qx", "qx", "qx"}), "-----y-");
    // The sixth reading passes on the strength of the five before it, even when it is another
    // word. Two readings that take turns never build up a count, and a known word passes at once
    // and clears what was counted.
    EXPECT_EQ(verdicts({"qx", "qx", "qx", "qx", "qx", "other"}), "-----y");
    EXPECT_EQ(verdicts({"qx", "zv", "qx", "zv", "qx", "zv", "qx"}), "-------");
    EXPECT_EQ(verdicts({"qx", "qx", "qx", "known", "qx", "qx", "qx"}), "---y---");
}

TEST(StabilityFilter, NeedsThreeCalmSamplesAndKeepsItsVerdictOverARestart) {
    StabilityFilter filter = StabilityFilter::forPreview();
    std::string verdicts;
    // A step of 0.04 from the sample before is calm and one of 0.05 is not. The first sample has
    // no step, so the fourth is the first with three calm ones behind it; the jump at the sixth
    // starts the count over, and the ninth is stable again.
    for (const double x : {0.0, 0.0, 0.04, 0.0, 0.0, 0.05, 0.05, 0.05, 0.05}) {
        filter.add({x, 0, -1});
        verdicts += filter.isStable() ? 'y' : '-';
    }
    EXPECT_EQ(verdicts, "---yy---y");
    // A restart forgets the last sample, so (9, 9, 9) is compared with nothing and is no jolt, but
    // the verdict stays until new samples change it.
    filter.restart();
    EXPECT_FALSE(filter.add({9, 9, 9}));
    EXPECT_TRUE(filter.isStable());
}

// A listener is told of an update even when it changes nothing, as it may be waiting for that
// answer.
TEST(CandidateTable, EveryAnswerToAListedCandidateIsAnnounced) {
    CandidateTableController candidates;
    QSignalSpy updates(&candidates, &CandidateTableController::dataUpdated);
    const PGDictionaryPhraseModel apple{.sourcePhrase = "apple", .sourceLanguage = "en"};
    candidates.insertDictionaryPhrase(apple, 1);
    candidates.updateDictionaryPhrase(apple);
    // The listed entry is found although word and language are in capitals.
    candidates.updateDictionaryPhrase({.sourcePhrase = "APPLE", .targetPhrase = "苹果", .sourceLanguage = "EN"});
    EXPECT_EQ(updates.size(), 3);
    EXPECT_EQ(candidates.dictionaryPhraseAtIndex(0)->targetPhrase, "苹果");
    // No signal comes for "pear", which was never listed, nor for "apple" after the list is
    // emptied. The emptying itself is the fourth signal.
    candidates.updateDictionaryPhrase({.sourcePhrase = "pear", .sourceLanguage = "en"});
    candidates.removeAllDictionaryPhrase();
    candidates.updateDictionaryPhrase(apple);
    EXPECT_EQ(updates.size(), 4);
}

TEST(CameraView, TakesABracketOfThreeExposuresOnceTheDeviceRests) {
    QImage grey(100, 100, QImage::Format_RGB32);
    grey.fill(qRgb(100, 100, 100));
    VXCameraView camera([grey] { return std::make_unique<PictureSource>(grey); });
    camera.setNeedCropImageByPreviewSize(false);
    camera.setMaxStillImageLength(640);
    std::vector<int> levels;
    // The handler that would join the exposures here just notes their brightness and returns the
    // first, so the levels show how often it was called and in what order.
    camera.setHDRMode(VXCameraView::HDRMode::On, [&levels](const std::vector<QImage>& exposures) {
        for (const QImage& exposure : exposures) levels.push_back(qRed(exposure.pixel(0, 0)));
        return exposures.front();
    });
    QSignalSpy shakes(&camera, &VXCameraView::shakingLevel);
    QSignalSpy stills(&camera, &VXCameraView::didGetStillImage);
    ASSERT_TRUE(camera.startCameraPreview());
    camera.captureStillImageWithStableCheck(true);

    ASSERT_TRUE(eventually([&] { return stills.size() == 1; }));
    EXPECT_EQ(stills[0][0].value<QImage>().size(), QSize(360, 640));
    // Darker, unchanged and brighter than the grey of 100, in that order; three values in all mean
    // that one bracket was taken.
    EXPECT_THAT(levels, ElementsAre(testing::Lt(50), 100, testing::Gt(150)));
    EXPECT_EQ(shakes.size(), 7);
}

// Owns a LookupFlow apart from the screen's. The program has to be started first, since the flow
// is built from its services, and the flow is destroyed before the base class that holds them.
class Flow : public Program {
protected:
    Flow() {
        start();
        flow = std::make_unique<LookupFlow>(services().dictionary, services().history);
    }

    QStringList candidates() const {
        QStringList texts;
        // The table gives nothing for an index past its end, which ends the loop.
        for (int i = 0; const auto phrase = flow->candidates().dictionaryPhraseAtIndex(i); ++i)
            texts << phrase->sourcePhrase;
        return texts;
    }

    // A phrase with a root form is one the dictionary knows, so it is taken at its first reading
    // and needs no repeating.
    static RecognizedPhrase known(const char* text) { return {.text = text, .hasRootForm = true}; }

    std::unique_ptr<LookupFlow> flow;
};

TEST_F(Flow, OnlyTwoAcceptedPhrasesCountAndAStillNeedsNoAcceptance) {
    // The first phrase is not accepted yet, and this holds back the known one after it too.
    flow->handlePhrases({{"qx"}, known("tree")});
    EXPECT_THAT(candidates(), IsEmpty());
    flow->handlePhrases({known("apple"), known("tree"), known("third")});
    EXPECT_THAT(candidates(), ElementsAre("apple", "tree"));

    flow->setPreviewMode(PreviewMode::Static);
    // A still is read once and cannot repeat, so the unknown "qx" is taken at once and goes in
    // front of the earlier words.
    flow->handlePhrases({{"qx"}});
    EXPECT_THAT(candidates(), ElementsAre("qx", "apple", "tree"));
}

// A camera resting on a page, or on a page in another language, reads the same misreading frame after frame. What is
// not written in the language's letters is never taken, however often it comes; a word of them is, once it repeats.
TEST_F(Flow, ALiveReadingMustBeWrittenInItsLanguagesLetters) {
    struct Case {
        const char* language;
        QString misreading;
        QString word;
    };
    // The misreadings are foreign letters, digits, punctuation or, for Hindi, combining signs
    // without a letter to carry them. Eight frames are more than the six that a proper unknown
    // word needs.
    for (const auto& [language, misreading, word] : {
             Case{"MLS_Thai", "u", "ความ"},
             Case{"MLS_Korean", "u", "사랑"},
             Case{"MLS_Japanese", "a", "ひらがな"},
             Case{"MLS_ChineseTraditional(Portrait)", "d", "窗"},
             Case{"MLS_Arabic", "،A،", "كتاب"},
             Case{"MLS_Hindi", "ि ं", "किताब"},
             Case{"MLS_Russian", "HET", "нет"},
             Case{"MLS_English", "1101", "qx"},
         }) {
        SCOPED_TRACE(language);
        chooseDictionary(DictionaryEngineType::VantaRex, language, "MLS_English");
        // Takes away the word and the counts of the language before, so that the cases do not
        // affect one another.
        flow->clearCandidates();
        for (int frame = 0; frame < 8; ++frame) flow->handlePhrases({{misreading}});
        EXPECT_THAT(candidates(), IsEmpty());
        for (int frame = 0; frame < 6; ++frame) flow->handlePhrases({{word}});
        EXPECT_THAT(candidates(), ElementsAre(word));
    }
}

// What was counted of one page or language does not let the first reading of the next through.
TEST_F(Flow, ClearingTheCandidatesForgetsTheCountedReadings) {
    // Five readings are one short of passing, and the sixth would pass even as another word.
    // Without the clearing, "zv" would therefore be listed.
    for (int frame = 0; frame < 5; ++frame) flow->handlePhrases({{"qx"}});
    flow->clearCandidates();
    flow->handlePhrases({{"zv"}});
    EXPECT_THAT(candidates(), IsEmpty());
}

TEST_F(Flow, AMovedCandidateKeepsItsTranslationAndAPluralFindsItsBaseForm) {
    flow->handlePhrases({known("apple"), known("windows")});
    ASSERT_TRUE(eventually([&] { return !flow->isLookingUp(); }));
    EXPECT_EQ(services().history.recordCount(), 2);

    // The word is already listed in small letters, so it is moved to the front with its
    // translation and no lookup begins. It keeps the spelling it was first listed with.
    flow->handlePhrases({known("WINDOWS")});
    EXPECT_FALSE(flow->isLookingUp());
    EXPECT_THAT(candidates(), ElementsAre("windows", "apple"));
    EXPECT_TRUE(flow->candidates().dictionaryPhraseAtIndex(0)->targetPhrase.contains("窗"));
}

TEST_F(Flow, WithBaiduTheNewestWordOvertakesThoseThatWait) {
    TranslationServer server;
    // The delay keeps "first" under way while "second" waits, so that "newest" arrives in time to
    // go before it.
    server.setDelay(std::chrono::milliseconds(100));
    chooseDictionary(DictionaryEngineType::Baidu, "MLS_English", "MLS_ChineseSimplified");
    flow->handlePhrases({known("first"), known("second")});
    flow->handlePhrases({known("newest")});
    ASSERT_TRUE(eventually([&] { return !flow->isLookingUp(); }));

    EXPECT_THAT(candidates(), ElementsAre("newest", "first", "second"));
    EXPECT_NE(flow->candidates().dictionaryPhraseAtIndex(0)->targetPhrase, "");
    // Nothing is being looked up any more and "second" still has no translation: its turn was
    // given up for the newest word, not put off.
    EXPECT_EQ(flow->candidates().dictionaryPhraseAtIndex(2)->targetPhrase, "");
}

// A translating service would answer any run of the line's words, so it is asked for the word under the crosshair
// alone.
TEST_F(Flow, OnlineTheWordIsAskedForWithoutItsLine) {
    TranslationServer server;
    chooseDictionary(DictionaryEngineType::Baidu, "MLS_English", "MLS_ChineseSimplified");
    // lineAt is where the word begins in its line: "the plain " has 10 characters.
    flow->handlePhrases({{.text = "window", .hasRootForm = true, .line = "the plain window was open", .lineAt = 10}});
    ASSERT_TRUE(eventually([&] { return !flow->isLookingUp(); }));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().front().text, "window");
}

// A word that the dictionary lacks says so, once. An online service speaks of itself only once it is set up: before,
// it says what it lacks; after, that it cannot be reached.
TEST_F(Flow, AMissSaysWhereTheWordWasSought) {
    // The phrase handled last stands at the front, so its failure is read at index 0. A new word
    // is used for each lookup, because one that already failed is not asked for again.
    const auto failureOfLookup = [&](const char* text) {
        flow->handlePhrases({known(text)});
        EXPECT_TRUE(eventually([&] { return !flow->isLookingUp(); }));
        return flow->candidates().failureOf(*flow->candidates().dictionaryPhraseAtIndex(0));
    };
    EXPECT_EQ(failureOfLookup("zzyzzy"), "Not in this dictionary");
    flow->handlePhrases({known("zzyzzy")});
    EXPECT_FALSE(flow->isLookingUp()) << "a miss is not asked again by every frame";

    chooseDictionary(DictionaryEngineType::DefaultOnline, "MLS_English", "MLS_German");
    EXPECT_THAT(failureOfLookup("qxqxqx").toStdString(), testing::HasSubstr("No API key"));
    UserDefaults settings;
    ASSERT_TRUE(settings.setValue(online_settings::kGoogleKey, "key"));
    // Port 1 of this machine normally has no listener, so the connection is refused quickly and no
    // timeout has to pass.
    ASSERT_TRUE(settings.setValue(online_settings::kGoogleAddress, "http://127.0.0.1:1"));
    EXPECT_EQ(failureOfLookup("wqwqwq"), "The online service cannot be reached");
}

TEST_F(Flow, TheFifthFailureShowsAndTheSixthRefocusesWhateverSucceededBetween) {
    std::string events;
    QObject::connect(flow.get(), &LookupFlow::refocusNeeded, [&] { events += "refocus "; });
    // The notice comes by the same signal as the words, so it is told apart by its text and "tree"
    // leaves no trace in the events.
    QObject::connect(flow.get(), &LookupFlow::liveLabelChanged, [&](const PGDictionaryPhraseModel& phrase) {
        if (phrase.sourcePhrase == "No text found") events += "notice ";
    });
    for (int failure = 1; failure <= 7; ++failure) {
        events += std::to_string(failure) + ' ';
        flow->handleFailure();
        flow->handlePhrases({known("tree")});
    }
    // A known phrase after a failure does not reset the count. The sixth failure shows the notice
    // again, asks for focus and starts the count over, so the seventh counts as a first one and
    // does nothing.
    EXPECT_EQ(events, "1 2 3 4 5 notice 6 notice refocus 7 ");
}

TEST_F(Flow, FramesThatAreSkippedAreNeverConverted) {
    BandReader reader(services());
    int conversions = 0;
    // The frame gets a function instead of a picture, so the costly conversion happens only if the
    // reader asks for it.
    const auto countedPicture = [&conversions] {
        ++conversions;
        return photographOf("word");
    };
    // Offered back to back, the four later frames come too soon to be read, and must be dropped
    // before their pictures are made.
    for (int i = 0; i < 5; ++i)
        reader.readFrame(CameraFrame({640, 480}, countedPicture), Magnifier::inViewOfWidth(414), {414, 648});
    EXPECT_EQ(conversions, 1);
}

TEST_F(Flow, AFrameEqualToTheOneReadLastIsAnsweredWithoutReading) {
    BandReader reader(services());
    QSignalSpy answers(&reader, &BandReader::didRecognizePhrases);
    int reads = 0;
    // Busy turning true marks the start of a real reading, while didRecognizePhrases also tells
    // answers that were repeated. Comparing the two shows which frames were read.
    QObject::connect(&reader, &BandReader::busyChanged, [&reads](bool busy) { reads += busy ? 1 : 0; });
    const CameraFrame frame(photographOf("word"));
    const auto offer = [&](QSize view) {
        const auto answered = answers.size();
        // Without this pause a frame would follow the last too closely and be skipped, with no
        // answer to wait for.
        QTest::qWait(220);
        reader.readFrame(frame, Magnifier::inViewOfWidth(view.width()), view);
        return eventually([&] { return answers.size() == answered + 1; });
    };
    ASSERT_TRUE(offer({414, 648}));
    ASSERT_TRUE(offer({414, 648}));
    ASSERT_TRUE(offer({414, 648}));
    EXPECT_EQ(reads, 1);
    const auto text = [&](qsizetype answer) {
        return answers.at(answer).at(0).value<std::vector<RecognizedPhrase>>().at(0).text;
    };
    EXPECT_EQ(text(2), text(0));

    // The same pixels are read again under another band, and after a cancel.
    ASSERT_TRUE(offer({360, 648}));
    EXPECT_EQ(reads, 2);
    // After a cancel the last answer may not be used again, so even the same frame with the same
    // band is read anew.
    reader.cancel();
    ASSERT_TRUE(offer({360, 648}));
    EXPECT_EQ(reads, 3);
}

TEST_F(Flow, APageWithoutTextIsAFailure) {
    const auto read = [&](const QImage& page) {
        std::optional<ContextModel> result;
        // The result is returned right after start, so the operation must call the handler before
        // start returns; a later call would write to a variable that is gone.
        OCRRecognizeOperation::forContextModel(services(), page, [&](auto model) { result = model; })->start();
        return result;
    };
    QImage blank(600, 400, QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_FALSE(read(blank));
    // A null picture ends as a failure, just like a white page.
    EXPECT_FALSE(read({}));
    EXPECT_TRUE(read(photographOf("the river is wide\nand very deep")).value().contextString().contains("river"));
}

}  // namespace
}  // namespace pg::test
