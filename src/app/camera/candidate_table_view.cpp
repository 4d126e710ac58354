/*
 * Shows the controller's candidates as table rows on a painted card and signals the phrase that
 * the user picks. `onCandidateDataUpdate` rebuilds all rows on every `dataUpdated`, scrolls to the
 * top, and decides between the table and the hint. `uppermostRow` links scrolling to the rest: the
 * snap timer aligns the list to that row, and the speak button reads its phrase. The view holds
 * references to the controller and the dictionary, so both must outlive it.
 */
#include "app/camera/candidate_table_view.h"

#include <QLabel>
#include <QPainter>
#include <QScrollBar>

#include "app/camera/candidate_table_controller.h"
#include "app/common/row_menu.h"
#include "app/common/speak_button.h"
#include "app/utilities.h"
#include "dictionary/language_identifiers.h"
#include "dictionary/translation_controller.h"
#include "ui/kit/icons.h"
#include "ui/kit/table_view.h"
#include "ui/kit/theme.h"

namespace pg {
namespace {

constexpr QMargins kAroundCard{14, 12, 14, 14};
constexpr int kCardPadding = 10;
constexpr int kSpeakButtonRoom = 56;
constexpr QColor kSeparator{0x69, 0xad, 0xa0, 70};
constexpr QColor kSpeakGround{0xe6, 0xf2, 0xef};

QString withPhonetic(const QString& text, const QString& phonetic) {
    return phonetic.isEmpty() ? text : QStringLiteral("%1 (%2)").arg(text, phonetic);
}

QWidget* candidateCell(const VXRowModel& row, IndexPath) {
    // `onCandidateDataUpdate` puts the phrase into `object`; a row holding another type would make
    // this cast throw.
    const auto& phrase = std::any_cast<const PGDictionaryPhraseModel&>(row.object);
    auto* cell = new VXTableViewCell(row.text, row.detailText);
    cell->textLabel()->setFont(utilities::fontInLanguages(theme::font(17, QFont::Bold), {phrase.sourceLanguage}));
    // A translation is in the faces of its language; a failure is the interface's own text.
    const QStringList detailLanguages =
        phrase.targetPhrase.isEmpty() ? QStringList() : QStringList{phrase.targetLanguage};
    cell->detailTextLabel()->setFont(utilities::fontInLanguages(theme::font(15), detailLanguages));
    theme::setTextColor(cell->textLabel(), theme::kTeal.darker(135));
    theme::setTextColor(cell->detailTextLabel(), theme::kTeal);
    cell->addAccessory(VXTableViewCell::Accessory::Disclosure);
    // The row is one line high, so a failure longer than the row is cut; the pointer shows all of it.
    if (phrase.targetPhrase.isEmpty()) cell->setToolTip(row.detailText);
    return cell;
}

}  // namespace

CandidateTableView::CandidateTableView(const CandidateTableController& candidates,
                                       VXDictionaryTranslationController& dictionary, const QString& hint,
                                       QWidget* parent)
    : QWidget(parent),
      candidates_(candidates),
      dictionary_(dictionary),
      hint_(hint),
      tableView_(new VXTableView(VXTableView::Style::Plain, this)) {
    // An ignored click would otherwise travel up to the parents, and a camera view among them
    // would take it as a click of its own. The cursor is set for a similar reason: a child without
    // one shows its parent's, such as the open hand.
    setAttribute(Qt::WA_NoMousePropagation);
    setCursor(Qt::ArrowCursor);

    tableView_->setObjectName("candidates");
    tableView_->setRowHeight(kRowHeight);
    tableView_->setRowColor(theme::kClear);
    tableView_->setSeparatorColor(kSeparator);
    tableView_->setCellFactory(candidateCell);
    tableView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(tableView_, &VXTableView::rowSelected, this, [this](IndexPath path) {
        if (const auto phrase = candidates_.dictionaryPhraseAtIndex(path.row)) emit didSelectDictionaryPhrase(*phrase);
    });
    connect(tableView_, &VXTableView::rowMenuRequested, this, [this](IndexPath path, QWidget* cell) {
        const auto phrase = candidates_.dictionaryPhraseAtIndex(path.row);
        if (!phrase) return;
        // The action keeps a copy of the phrase, since the list may be rebuilt or reordered while
        // the menu is open.
        showRowMenu(this, cell,
                    phraseActions([this, chosen = *phrase] { emit didSelectDictionaryPhrase(chosen); }, {}, *phrase));
    });

    // Once scrolling has come to rest, one candidate sits at the top, beside the speak button.
    snap_.setSingleShot(true);
    snap_.setInterval(150);
    // Each change restarts the timer, so it fires 150 ms after the last one. At 70 the list goes
    // back to 52, at 80 on to 104. Snapping changes the value and starts the timer once more, but
    // then the value is already a multiple of the row height and nothing moves.
    connect(tableView_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { snap_.start(); });
    connect(&snap_, &QTimer::timeout, this,
            [this] { tableView_->verticalScrollBar()->setValue(uppermostRow() * kRowHeight); });

    // A function and not a fixed text, because scrolling changes which candidate is uppermost. An
    // empty list yields an empty phrase.
    const auto uppermostCandidate = [this]() -> SpeakButton::Speech {
        const auto phrase = candidates_.dictionaryPhraseAtIndex(uppermostRow()).value_or(PGDictionaryPhraseModel());
        return {phrase.sourcePhrase, LanguageIDs::mLSLanguageIDbyVXLanguageID(phrase.sourceLanguage)};
    };
    vxButtonTTS_ = new SpeakButton(dictionary, uppermostCandidate, VXButton::Look::OnLight, this);
    vxButtonTTS_->setFixedSize(40, 40);
    vxButtonTTS_->setCornerRadius(20);
    vxButtonTTS_->setIconSide(22);
    vxButtonTTS_->setForegroundColor(theme::kTeal);
    vxButtonTTS_->setBackgroundColors(kSpeakGround, kSpeakGround.darker(112));

    connect(&candidates, &CandidateTableController::dataUpdated, this, &CandidateTableView::onCandidateDataUpdate);
    // Sets up the first state, table or hint. It has to come after the speak button is made, which
    // it shows or hides and lays out.
    onCandidateDataUpdate();
}

std::optional<int> CandidateTableView::widthBesidePicture(QSize view) {
    constexpr int kLeastViewWidth = 640;
    if (view.width() <= view.height() || view.width() < kLeastViewWidth) return std::nullopt;
    // The column takes 36 percent of the width within limits: 1000 gives 360, 700 gives 252 and so
    // 300, and 1600 gives 576 and so 480.
    return std::clamp(view.width() * 9 / 25, 300, 480);
}

int CandidateTableView::heightForRows(int rows) {
    // One row needs 52 + 20 + 26 = 98, three need 202. `resizeEvent` takes the same margins and
    // padding off again.
    return rows * kRowHeight + 2 * kCardPadding + kAroundCard.top() + kAroundCard.bottom();
}

int CandidateTableView::uppermostRow() const {
    // The nearest row, not the first one partly visible. In the default rounding mode a tie goes
    // to the even row: 26 / 52 is 0.5 and gives 0, 78 / 52 is 1.5 and gives 2.
    return static_cast<int>(std::nearbyint(static_cast<float>(tableView_->verticalScrollBar()->value()) / kRowHeight));
}

void CandidateTableView::onCandidateDataUpdate() {
    VXSectionModel section;
    for (int index = 0; index < candidates_.dictionaryPhraseCount(); ++index) {
        const PGDictionaryPhraseModel phrase = *candidates_.dictionaryPhraseAtIndex(index);
        section.rowModels.push_back(
            {.text = withPhonetic(phrase.sourcePhrase, phrase.sourcePhonetic),
             .detailText =
                 phrase.targetPhrase.isEmpty()
                     ? candidates_.failureOf(phrase)
                     : withPhonetic(utilities::translationForLabel(phrase.targetPhrase), phrase.targetPhonetic),
             .object = phrase});
    }
    // Read before the section is moved into the table, after which its rows can no longer be
    // relied on.
    const bool empty = section.rowModels.empty();
    tableView_->setSections({std::move(section)});
    tableView_->verticalScrollBar()->setValue(0);
    tableView_->setVisible(!empty);
    // Depends on the preferred source language and not on the listed phrases, so the button does
    // not come and go while scrolling.
    vxButtonTTS_->setVisible(!empty &&
                             vxButtonTTS_->canSpeak(dictionary_.dictionaryLanguagePreference().fromLanguage()));
    // The table's width depends on whether the button is hidden, which may just have changed
    // without any resize. The handler does not use its event, so null will do.
    resizeEvent(nullptr);
    update();
}

QRect CandidateTableView::cardRect() const {
    return rect() - kAroundCard;
}

void CandidateTableView::resizeEvent(QResizeEvent*) {
    const QRect rows = cardRect().adjusted(0, kCardPadding, 0, -kCardPadding);
    // `isHidden` tells what was asked for; `isVisible` would also be false while the parent is not
    // shown yet, and the room for the button would be missing.
    tableView_->setGeometry(rows.adjusted(0, 0, vxButtonTTS_->isHidden() ? 0 : -kSpeakButtonRoom, 0));
    // Blank room of all but one row's height lets even the last candidate scroll to the top,
    // beside the speak button.
    tableView_->setBottomInset(rows.height() - kRowHeight);
    // Centred on the height of the top row: (52 - 40) / 2 puts it 6 pixels below the row's upper
    // edge.
    vxButtonTTS_->move(rows.right() - kSpeakButtonRoom + 2, rows.top() + (kRowHeight - vxButtonTTS_->height()) / 2);
}

void CandidateTableView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    theme::paintCard(painter, cardRect(), theme::kCard, 18);
    // The table is hidden exactly when the list is empty; the hint takes its place.
    if (!tableView_->isHidden()) return;

    // The icon, 36 high, ends at the middle of the card, and the text starts 10 pixels below it.
    const QRect inside = cardRect().adjusted(24, cardRect().height() / 2 - 36, -24, 0);
    icons::paint(painter, "translate", QRect(inside.left(), inside.top(), inside.width(), 36), kSeparator.darker(110));
    painter.setFont(theme::font(15));
    painter.setPen(theme::kTeal);
    painter.drawText(inside.adjusted(0, 46, 0, 0), Qt::AlignHCenter | Qt::TextWordWrap, hint_);
}

}  // namespace pg
