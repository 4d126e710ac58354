/*
 * Draws a speech bubble whose content passes through two states, the pending one and the shown
 * one. A request fills the pending content and either shows it at once or leaves it to a
 * single-shot timer. Showing copies it to the labels, then sizes the widget from their hints, so
 * texts and fonts must be set before the layout is computed. Painting relies on the same tip
 * height as the layout.
 */
#include "app/camera/phrase_box.h"

#include <QPainter>
#include <QPainterPath>

#include "app/utilities.h"
#include "ui/kit/line_label.h"
#include "ui/kit/theme.h"

namespace pg {
namespace {

constexpr QColor kTranslatedGround{0xf2, 0x8c, 0x4a};
constexpr QColor kTranslatedText{0x1a, 0x3d, 0x36};
constexpr QMargins kPadding{14, 7, 14, 7};
constexpr int kTipHeight = 7;

}  // namespace

PhraseBox::PhraseBox(QWidget* parent)
    : QWidget(parent),
      sourcePhraseLabel_(new LineLabel({}, theme::font(18, QFont::Bold), kTranslatedText, this)),
      translatedPhraseLabel_(new LineLabel({}, theme::font(16), kTranslatedText, this)) {
    // Mouse events pass through the bubble to whatever lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    sourcePhraseLabel_->setObjectName("sourcePhrase");
    translatedPhraseLabel_->setObjectName("translatedPhrase");
    for (QLabel* label : {sourcePhraseLabel_, translatedPhraseLabel_}) label->setAlignment(Qt::AlignCenter);
    delay_.setSingleShot(true);
    delay_.setInterval(120);
    connect(&delay_, &QTimer::timeout, this, &PhraseBox::showPending);
    hide();
}

void PhraseBox::setAnchor(const QPoint& tip, int maximumWidth) {
    tip_ = tip;
    maximumWidth_ = maximumWidth;
    place();
}

void PhraseBox::showPhrase(const QString& source, const QString& translation, const QString& message,
                           const Languages& languages) {
    pending_ = {source, translation.isEmpty() ? message : translation, !translation.isEmpty(), languages};
    if (pending_.translated || source.isEmpty()) {
        // A running timer is not restarted, so a stream of messages cannot postpone the bubble for
        // ever: the latest content appears 120 ms after the first message.
        showPending();
    } else if (!delay_.isActive()) {
        delay_.start();
    }
}

void PhraseBox::showPending() {
    // A translation that arrives during the wait must also end it, or the timer would fire later
    // for nothing.
    delay_.stop();
    if (std::exchange(shown_, pending_) == pending_) return;
    sourcePhraseLabel_->setText(shown_.source);
    translatedPhraseLabel_->setText(shown_.secondLine);
    sourcePhraseLabel_->setFont(utilities::fontInLanguages(sourcePhraseLabel_->font(), {shown_.languages.source}));
    // A message is not in the target language, so it passes no language for its face.
    const QStringList secondLanguages = shown_.translated ? QStringList{shown_.languages.target} : QStringList();
    translatedPhraseLabel_->setFont(utilities::fontInLanguages(translatedPhraseLabel_->font(), secondLanguages));
    for (QLabel* label : {sourcePhraseLabel_, translatedPhraseLabel_})
        theme::setTextColor(label, shown_.translated ? kTranslatedText : theme::kOnAccent);
    place();
    setVisible(!shown_.source.isEmpty());
    update();
}

void PhraseBox::place() {
    const QSize first = sourcePhraseLabel_->sizeHint();
    const QSize second = shown_.secondLine.isEmpty() ? QSize(0, 0) : translatedPhraseLabel_->sizeHint();
    const int textWidth =
        std::min(std::max(first.width(), second.width()), maximumWidth_ - kPadding.left() - kPadding.right());
    sourcePhraseLabel_->setGeometry(kPadding.left(), kPadding.top(), textWidth, first.height());
    translatedPhraseLabel_->setGeometry(kPadding.left(), kPadding.top() + first.height(), textWidth, second.height());

    // With lines of 100x24 and 60x20 and enough room, the bubble is 128 wide and 24 + 20 + 7 + 14
    // = 65 high. Its bottom centre lands on the anchor.
    const QSize size = QSize(textWidth, first.height() + second.height() + kTipHeight).grownBy(kPadding);
    setGeometry(QRect(tip_ - QPoint(size.width() / 2, size.height()), size));
}

void PhraseBox::paintEvent(QPaintEvent*) {
    const qreal base = height() - kTipHeight;
    const qreal middle = width() / 2.0;
    QPainterPath bubble;
    bubble.addRoundedRect(0, 0, width(), base, 12, 12);
    QPainterPath tip;
    // The triangle starts one pixel inside the rounded body, so that the union is a single outline
    // without a seam.
    tip.addPolygon(QPolygonF(
        {{middle - kTipHeight - 1, base - 1}, {middle, base + kTipHeight}, {middle + kTipHeight + 1, base - 1}}));

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(bubble.united(tip), shown_.translated ? kTranslatedGround : theme::kDanger);
}

}  // namespace pg
