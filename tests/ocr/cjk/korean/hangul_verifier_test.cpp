/*
 * Checks the step that runs after the Korean classifier and may reorder its candidates by looking
 * at the image again. The fixture holds the model, the syllables and two faces. Its verified()
 * sets up a close contest between two codes and returns the candidates after verify_syllable() has
 * changed them in place. The tests cover the gain over all syllables, single pairs of look-alikes,
 * the cases that must stay as they are, and images of any kind.
 */
#include "ocr/cjk/korean/verifier/hangul_verifier.h"

#include <gmock/gmock.h>

#include "ocr/cjk/classifier/classifier_file.h"
#include "ocr/cjk/classifier/code_lists.h"
#include "tests/ocr/cjk/classifier/printed_characters.h"

namespace pg::ocr::cjk {
namespace {

class HangulVerifier : public testing::Test {
protected:
    // The classifier's answer with the first code just ahead of the second.
    CjkCandidates verified(const CjkCharBitmap& image, Code first, Code second, int lead = 10) const {
        // With the default lead the codes stand at 1200 and 1210, close enough for the verifier to
        // swap them.
        CjkCandidates candidates;
        candidates.append(first, 1200);
        candidates.append(second, 1200 + lead);
        verify_syllable(image, classifier.file(), candidates);
        return candidates;
    }

    const CjkCharClassifier classifier = classifier_of(CharacterSet::Korean);
    const std::vector<Character> syllables = first_level_of(CharacterSet::Korean, Language::Korean);
    render::Font serif = test::open_font(test::Typeface::Korean);
    render::Font sans = test::open_font(test::Typeface::KoreanSans);
};

// Both faces at three sizes make 14100 prints of the 2350 syllables. The blur grows with the size,
// from 0.4 at 24 to 1.2 at 72, so large prints are worn in proportion.
TEST_F(HangulVerifier, ReadsAllSyllablesNoWorseThanTheClassifierAlone) {
    int alone = 0, with_verifier = 0, tried = 0;
    for (render::Font* font : {&serif, &sans}) {
        for (const double em : {24, 40, 72}) {
            for (const auto& [code, unicode] : syllables) {
                const CjkCharBitmap image =
                    printed(*font, unicode, {.em = em}, {.blur = em / 60, .noise = 0.02, .threshold = 0.4});
                CjkCandidates answer = classifier.recognize(image, {});
                // This count must be taken before verify_syllable() changes the answer in place.
                alone += answer.best() == code;
                verify_syllable(image, classifier.file(), answer);
                with_verifier += answer.best() == code;
                ++tried;
            }
        }
    }
    std::printf("Of %d prints, %d are read right without the verifier and %d with it\n", tried, alone, with_verifier);
    EXPECT_GE(with_verifier, alone);
}

TEST_F(HangulVerifier, CorrectsPlantedLookAlikesAndLeavesRightReadingsAlone) {
    // Each entry is three code units: the printed syllable, the one it is mistaken for, and a
    // space. The trailing space must stay, because the loop steps by three and the size gives the
    // number of pairs.
    const std::u16string_view pairs =
        u"고교 교고 그고 구규 뉴누 논눈 눈논 는논 들돌 아이 이아 야아 어이 여어 이어 애에 에애 예에 간갼 "
        u"언안 외의 가카 카가 마바 바마 다타 타다 차자 모포 포모 감갑 갑감 솜솝 응믕 믐음 끈근 잔산 ";
    std::size_t corrected = 0;
    for (std::size_t i = 0; i < pairs.size(); i += 3) {
        SCOPED_TRACE(to_utf8(pairs.substr(i, 2)));
        const auto code_of = [&](char16_t unicode) {
            // The result of the search is used unchecked, so every syllable in pairs has to be in
            // the set.
            return std::ranges::find(syllables, unicode, &Character::unicode)->code;
        };
        const Code right = code_of(pairs[i]);
        const Code wrong = code_of(pairs[i + 1]);
        const CjkCharBitmap image = printed(sans, pairs[i], {.em = 56});
        // A missed correction only lowers the count, whereas spoiling a right reading fails the
        // test for that pair.
        corrected += verified(image, wrong, right).best() == right;
        EXPECT_EQ(verified(image, right, wrong).best(), right);
    }
    // Four of these rules ask for stronger evidence than this face gives.
    EXPECT_GE(corrected, pairs.size() / 3 - 4);
}

TEST_F(HangulVerifier, OnlyReordersCloseCandidatesOfTheSameBuild) {
    const CjkCharBitmap image = printed(sans, u'아', {.em = 56});
    const CjkCandidates corrected = verified(image, ksc(u'이'), ksc(u'아'));
    EXPECT_THAT(std::span(corrected.codes).first(corrected.count), testing::ElementsAre(ksc(u'아'), ksc(u'이')));
    // The promoted syllable goes from 1210 to 1140, which is 60 under the former leader; that one
    // keeps its 1200.
    EXPECT_THAT(std::span(corrected.distances).first(2), testing::ElementsAre(1140, 1200));

    // Three reasons to leave the order alone: a second candidate 400 behind, one that the rules
    // don't set against the first, and a leader that isn't a syllable.
    EXPECT_EQ(verified(image, ksc(u'이'), ksc(u'아'), 400).best(), ksc(u'이'));
    EXPECT_EQ(verified(image, ksc(u'이'), ksc(u'사')).best(), ksc(u'이'));
    EXPECT_EQ(verified(image, 'o', ksc(u'아')).best(), 'o');
}

// Under the sanitizers this shows that no rule leaves the image, whatever the classifier took it for.
TEST_F(HangulVerifier, TakesAnyImageForAnySyllable) {
    render::Random random({1});
    for (const auto& [code, unicode] : syllables) {
        for (const std::size_t largest : {3, 12, 60, 170}) {
            // The sides run from 1 to the given size, so boxes of a single row or column come up
            // too.
            CjkCharBitmap noise(1 + static_cast<int>(random.below(largest)),
                                1 + static_cast<int>(random.below(largest)));
            const double density = random.between(0, 1.1);
            for (int y = 0; y < noise.height(); ++y)
                for (int x = 0; x < noise.width(); ++x) noise.set_ink(x, y, random.chance(density));
            // The second candidate is a Latin letter, which must not be promoted, so the syllable
            // has to stay first whatever the image shows.
            EXPECT_EQ(verified(noise, code, 'x').best(), code);
        }
        const char16_t other = syllables[random.below(syllables.size())].unicode;
        EXPECT_EQ(verified(printed(serif, other, {.em = random.between(12, 150)}), code, 'x').best(), code);
    }
}

}  // namespace
}  // namespace pg::ocr::cjk
