/*
 * Answers what a syllable becomes when a stroke or tick is given back to it, from flat tables of
 * codes searched from the front. Strokes have two tables, and the distance of the stroke decides
 * whether the first is asked at all. A syllable that is not listed gives kNoCode.
 */
#include "ocr/cjk/korean/syllable_tables.h"

#include "ocr/cjk/classifier/code_lists.h"
#include "ocr/cjk/line/code_kinds.h"

namespace pg::ocr::cjk {
namespace {

// Each entry is a syllable, what it becomes, and a blank.
constexpr std::size_t kEntrySize = 3;

// A tick that points to the right leaves the stroke close by.
constexpr auto kWithCloseStroke = ksc(
    u"가개 갸걔 고괴 과괘 그긔 까깨 꼬꾀 꽈꽤 꾸뀌 나내 노뇌 누뉘 다대 도되 돠돼 두뒤 드듸 따때 똬뙈 뜨띄 라래 로뢰 "
    u"마매 모뫼 무뮈 바배 보뵈 봐봬 빠빼 뽀뾔 사새 샤섀 소쇠 솨쇄 수쉬 싸쌔 쏘쐬 쏴쐐 쑤쒸 쓰씌 아애 야얘 오외 와왜 "
    u"우위 으의 자재 쟈쟤 조죄 좌좨 짜째 쪼쬐 쫘쫴 쭈쮜 차채 초최 추취 카캐 코쾨 콰쾌 쿠퀴 타태 토퇴 톼퇘 투튀 트틔 "
    u"파패 포푀 푸퓌 하해 호회 화홰 후휘 흐희 ");

// Three Hanja are what a consonant alone reads as.
constexpr auto kWithAnyStroke = ksc(
    u"거게 겨계 고괴 궈궤 그긔 꺼께 껴꼐 꼬꾀 꾸뀌 꿔꿰 너네 녀녜 노뇌 누뉘 눠눼 더데 뎌뎨 도되 두뒤 둬뒈 드듸 떠떼 "
    u"뜨띄 러레 려례 로뢰 뤄뤠 머메 며몌 모뫼 무뮈 뭐뭬 버베 벼볘 보뵈 붜붸 뻐뻬 뽀뾔 서세 셔셰 소쇠 수쉬 숴쉐 써쎄 "
    u"쏘쐬 쑤쒸 쒀쒜 쓰씌 어에 여예 오외 워웨 으의 저제 져졔 조죄 줘줴 쩌쩨 쪼쬐 쭈쮜 처체 쳐쳬 초최 추취 춰췌 커케 "
    u"켜켸 코쾨 쿠퀴 쿼퀘 터테 텨톄 토퇴 투튀 퉈퉤 트틔 퍼페 펴폐 포푀 푸퓌 허헤 혀혜 호회 후휘 훠훼 흐희 又지 人시 "
    u"八시 ");

// Each final needs an entry of its own: 기, 긱 and 긴 are three keys.
constexpr auto kWithTick = ksc(
    u"괴과 괵곽 괸관 괼괄 굄괌 굅괍 굇괏 굉광 기가 긱각 긴간 긷갇 길갈 긺갊 김감 깁갑 깃갓 깅강 깆갖 깊갚 꾀꽈 꾈꽐 "
    u"꾕꽝 끼까 끽깍 낀깐 낄깔 낌깜 낍깝 낏깟 낑깡 뇌놔 뇔놜 니나 닉낙 닌난 닐날 닒낢 님남 닙납 닛낫 닝낭 되돠 된돤 "
    u"될돨 디다 딕닥 딘단 딛닫 딜달 딤담 딥답 딧닷 딨닸 딩당 딪닺 뙤똬 띠따 띤딴 띨딸 띰땀 띱땁 띳땃 띵땅 뢰롸 뢴롼 "
    u"리라 릭락 린란 릴랄 림람 립랍 릿랏 링랑 뫼뫄 묑뫙 미마 믹막 민만 믿맏 밀말 밂맒 밈맘 밉맙 밋맛 밍망 뵈봐 뵌봔 "
    u"비바 빅박 빈반 빌발 빎밞 빔밤 빕밥 빗밧 빙방 삐빠 삑빡 삔빤 삘벙 삠베 삡벡 삣벤 삥벨 시사 식삭 신산 싣삳 실살 "
    u"심삼 십삽 싯삿 싱상 쐬쏴 쐰쏸 씨싸 씩싹 씬싼 씰쌀 씸쌈 씽쌍 외와 왹왁 왼완 욀왈 욈왐 욉왑 욋왓 욍왕 이아 익악 "
    u"인안 일알 읽앍 읾앎 잃앓 임암 입압 잇앗 있았 잉앙 잎앞 죄좌 죌좔 죕좝 지자 직작 진잔 짇잗 질잘 짊잚 짐잠 집잡 "
    u"짓잣 징장 짖잦 찌짜 찍짝 찐짠 찔짤 찜짬 찝짭 찡짱 치차 칙착 친찬 칠찰 침참 칩찹 칫찻 칭창 키카 킥칵 킨칸 킬칼 "
    u"킴캄 킵캅 킷캇 킹캉 퇴톼 퇸퇀 티타 틱탁 틴탄 틸탈 팀탐 팁탑 팃탓 팅탕 푀퐈 피파 픽팍 핀판 필팔 핌팜 핍팝 핏팟 "
    u"핑팡 회화 획확 횐환 횔활 횟홧 횡황 희화 히하 힉학 힌한 힐할 힘함 힙합 힛핫 힝항 ");

// Jumps three codes at a time and compares only the first of each entry. One blank too few or too
// many would shift all entries behind it, so that results were taken for keys.
Code look_up(std::span<const Code> table, Code syllable) {
    for (std::size_t i = 0; i < table.size(); i += kEntrySize)
        if (table[i] == syllable) return table[i + 1];
    return kNoCode;
}

}  // namespace

Code with_stroke_added(Code syllable, int step) {
    // At step 5, 가 becomes 개; at step 6 only the second table is asked, which has no 가, and the
    // answer is kNoCode. 고 is in both and becomes 괴 at either step.
    const Code close = step <= 5 ? look_up(kWithCloseStroke, syllable) : kNoCode;
    return close != kNoCode ? close : look_up(kWithAnyStroke, syllable);
}

Code with_tick_added(Code syllable) {
    // The table's one key that is no syllable.
    if (syllable == double_byte(0xB9, 0xA0)) return ksc(u'뫈');
    return look_up(kWithTick, syllable);
}

// A joined reading of one of these is let off the gap test when the path is refined.
bool has_gap_before_vowel(Code syllable) {
    return contains(ksc(u"가갸기끼리마먀미바뱌비사시아야이카캬키"), syllable);
}

bool is_curly_quote(Code code) {
    return contains(ksc(u"‘’“”"), code);
}

}  // namespace pg::ocr::cjk
