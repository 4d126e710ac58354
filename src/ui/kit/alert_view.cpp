/*
 * Lays a card with a title, a message, an optional text field and buttons over the owner's window,
 * and hands the answer to the clicked button's handler. The constructor builds the layout,
 * addAction and addTextField fill it, and present comes last. Return and cancel work by clicking a
 * button, so they take the same path as the mouse: dismiss first, then the handler. The card's
 * shape is painted by the alert itself, which is why setMessage repaints the whole alert.
 */
#include "ui/kit/alert_view.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include "foundation/strings.h"
#include "ui/kit/button.h"
#include "ui/kit/theme.h"

namespace pg {
namespace {

constexpr int kCardWidth = 312;
constexpr int kCardPadding = 20;
constexpr int kMostButtonsInARow = 2;

// Whether the dot at `at` begins the ending of a file's name ("names.vxbm"): a short run of letters and digits that
// ends the word, or the sentence.
bool beginsFileEnding(const QString& text, qsizetype at) {
    constexpr qsizetype kLongestEnding = 5;
    qsizetype end = at + 1;
    while (end < text.size() && text[end].isLetterOrNumber()) ++end;
    const qsizetype length = end - at - 1;
    // Another dot may end the word too, so "a.tar.gz" gets no break at either dot. In
    // "example.company" seven characters follow the dot, too many for an ending, and a break is
    // allowed.
    const bool endsWord = end == text.size() || text[end].isSpace() || QStringView(u".,;:!?)").contains(text[end]);
    return length > 0 && length <= kLongestEnding && endsWord;
}

// A path or an address is one long word; without places to break it the card would cut it at both edges. The text
// shown may break after each separator of a long word, but not before a file's ending, and anywhere in a run of a
// word that is still too long.
QString breakableText(const QString& text) {
    constexpr int kLongestRun = 24;
    constexpr QChar kBreak(0x200B);
    QString shown;
    int run = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar character = text[at];
        // The break goes in before the 25th character of an unbroken run; a run of exactly 24 gets
        // none.
        if (run >= kLongestRun && !character.isSpace()) {
            shown += kBreak;
            run = 0;
        }
        shown += character;
        run = character.isSpace() ? 0 : run + 1;
        const bool separates = QStringView(u"/\\._").contains(character);
        // A separator that opens a run gets no break after it. "/home/ann/names.vxbm" may break
        // after "home/" and "ann/", but not after the first slash or at the dot.
        if (run > 1 && separates && !(character == u'.' && beginsFileEnding(text, at))) {
            shown += kBreak;
            run = 0;
        }
    }
    return shown;
}

}  // namespace

VXAlertView::VXAlertView(QWidget* owner, const QString& title, const QString& message)
    : Overlay(owner->window(), theme::kScrim),
      card_(new QWidget),
      titleLabel_(theme::label(title, theme::font(17, QFont::DemiBold), theme::kText)),
      messageLabel_(theme::label({}, theme::font(15), title.isEmpty() ? theme::kText : theme::kSecondaryText)),
      column_(new QVBoxLayout(card_)),
      buttonRow_(new QHBoxLayout) {
    dieWith(owner);
    column_->setContentsMargins(kCardPadding, kCardPadding + 4, kCardPadding, kCardPadding);
    column_->setSpacing(10);
    for (QLabel* label : {titleLabel_, messageLabel_}) {
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        column_->addWidget(label);
    }
    titleLabel_->setVisible(!title.isEmpty());
    setMessage(message);
    buttonRow_->setContentsMargins(0, 8, 0, 0);
    buttonRow_->setSpacing(8);
    column_->addLayout(buttonRow_);

    card_->setFixedWidth(kCardWidth);
    auto* centre = new QVBoxLayout(this);
    centre->addStretch(4);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(card_);
    row->addStretch();
    centre->addLayout(row);
    centre->addStretch(5);
}

bool VXAlertView::canAlert(const QWidget* view) {
    // isHidden is also true for a child that was never shown, so an alert built but not yet
    // presented does not count.
    return std::ranges::all_of(view->window()->findChildren<VXAlertView*>(), &QWidget::isHidden);
}

bool VXAlertView::showWithMessage(QWidget* owner, const QString& title, const QString& message,
                                  std::function<void()> onDismissed) {
    if (!canAlert(owner)) return false;
    auto* alert = new VXAlertView(owner, title, message);
    alert->addAction(strings::localized("MLS_OK"), Role::Default, std::move(onDismissed));
    alert->present();
    return true;
}

VXButton* VXAlertView::addAction(const QString& title, Role role, std::function<void()> handler) {
    const bool leads = role == Role::Default || role == Role::Destructive;
    auto* button = VXButton::withTitle(title, leads ? VXButton::Look::Filled : VXButton::Look::Tonal);
    button->setFixedHeight(42);
    switch (role) {
        case Role::Cancel:
            cancelButton_ = button;
            button->setObjectName("alertCancel");
            break;
        case Role::Default:
            defaultButton_ = button;
            button->setObjectName("alertDefault");
            break;
        case Role::Destructive:
            button->setBackgroundColors(theme::kDanger, theme::kDanger.darker(115));
            button->setObjectName("alertDestructive");
            break;
        case Role::Other: button->setObjectName("alertOther"); break;
    }
    connect(button, &VXButton::clicked, this, [this, handler = std::move(handler)] {
        // A hidden alert takes no answer, so a late second click cannot run a handler again.
        // Because dismiss comes before the handler, canAlert no longer counts this alert and the
        // handler can show the next one.
        if (isHidden()) return;
        dismiss();
        if (handler) handler();
    });

    buttonRow_->addWidget(button, 1);
    // The card has 312 - 40 = 272 pixels for the row, so a button that wants more than 136 stacks
    // all of them, as does a third button. When stacked, the action added first is lowest.
    const bool fitsHalfRow = 2 * button->sizeHint().width() <= kCardWidth - 2 * kCardPadding;
    if (buttonRow_->count() > kMostButtonsInARow || !fitsHalfRow) buttonRow_->setDirection(QBoxLayout::BottomToTop);
    return button;
}

QLineEdit* VXAlertView::addTextField(const QString& text, const QString& placeholder) {
    textField_ = new QLineEdit(text);
    textField_->setObjectName("alertText");
    textField_->setPlaceholderText(placeholder);
    textField_->selectAll();
    // The button row is the column's last item, so this index puts the field just above it.
    column_->insertWidget(column_->count() - 1, textField_);
    setFocusProxy(textField_);
    return textField_;
}

void VXAlertView::setTextCheck(std::function<bool(const QString&)> allowsDefaultAction) {
    const auto check = [this, allows = std::move(allowsDefaultAction)](const QString& text) {
        defaultButton_->setEnabled(allows(text));
    };
    // textChanged reports later edits, so the initial text is checked by hand. A disabled button
    // ignores click(), which keeps Return from getting past the check.
    check(textField_->text());
    connect(textField_, &QLineEdit::textChanged, this, check);
}

QString VXAlertView::title() const {
    return titleLabel_->text();
}

QString VXAlertView::message() const {
    return message_;
}

void VXAlertView::setMessage(const QString& message) {
    message_ = message;
    // The label's text may contain invisible breaks, so message() answers from message_ instead.
    messageLabel_->setText(breakableText(message));
    messageLabel_->setVisible(!message.isEmpty());
    update();
}

void VXAlertView::cancel() {
    // Without a Cancel action, a lone button is clicked if it is the Default one; otherwise the
    // alert stays open.
    if (cancelButton_)
        cancelButton_->click();
    else if (defaultButton_ && buttonRow_->count() == 1)
        defaultButton_->click();
}

void VXAlertView::paintEvent(QPaintEvent* event) {
    Overlay::paintEvent(event);
    QPainter painter(this);
    theme::paintCard(painter, card_->geometry(), theme::kCard, 20);
}

void VXAlertView::keyPressEvent(QKeyEvent* event) {
    // A focused line edit passes Return up to here. A Destructive action is never stored as the
    // default, so this does not choose it.
    if (defaultButton_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) defaultButton_->click();
}

}  // namespace pg
