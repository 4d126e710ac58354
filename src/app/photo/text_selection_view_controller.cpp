/*
 * Runs the screen that turns the photo of a page into collected text. The first appearance starts
 * the reader, whose signals lead either to showPage, which hands the page to the selection view,
 * or to showFailure. Adding a selection flies a cut-out of the photo to the add button, and the
 * text goes into the text area when that arrives. The bar depends on whether the area is up and
 * whether it holds text, so updateBarFeatureButton must run after a change to either. A new
 * recognition or leaving the screen drops the flight and empties the area.
 */
#include "app/photo/text_selection_view_controller.h"

#include <QLabel>
#include <QPropertyAnimation>

#include "app/language/language_picker_controller.h"
#include "app/navigator.h"
#include "app/photo/full_text_view_controller.h"
#include "app/photo/select_context_view.h"
#include "app/preference_controller.h"
#include "app/utilities.h"
#include "dictionary/translation_controller.h"
#include "foundation/strings.h"
#include "ocr/controller/ocr_controller.h"
#include "ui/kit/alert_view.h"
#include "ui/kit/bar_view.h"
#include "ui/kit/busy_view.h"
#include "ui/kit/button.h"
#include "ui/kit/guide_controller.h"
#include "ui/kit/image_scroll_view.h"
#include "ui/kit/text_inputs.h"
#include "ui/kit/theme.h"
#include "ui/kit/toast.h"

namespace pg {
namespace {

using strings::localized;
using Block = VXBarView::Block;
using Screen = OCRTextSelectionViewController;

constexpr int kTextAreaHeight = 200;
constexpr int kSlideMs = 300;
constexpr int kFlightMs = 500;

// Takes the key of a localized message, not the text itself, and shows the message for two and a
// half seconds.
void tell(QWidget* screen, const char* key) {
    PGToastController::showMessageToastFromSuperView(screen, localized(key), std::chrono::milliseconds(2500));
}

// Sends a picture from one place of the screen to another. Deleting it on the way calls the arrival off.
QWidget* fly(QWidget* screen, const QImage& picture, const QRect& from, const QRect& to, std::function<void()> arrive) {
    auto* view = new QLabel(screen);
    // Touches go through the picture to the views that it passes over.
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The picture shrinks or grows with the geometry that the animation sets.
    view->setScaledContents(true);
    view->setPixmap(QPixmap::fromImage(picture));
    view->setGeometry(from);
    view->show();

    // The label owns the animation and is the context of both connections, so deleting the label
    // ends the flight and arrive is not called. No start value is set: the flight begins at the
    // label's geometry, which must therefore be set before start.
    auto* flight = new QPropertyAnimation(view, "geometry", view);
    flight->setDuration(kFlightMs);
    flight->setEasingCurve(QEasingCurve::InOutQuad);
    flight->setEndValue(to);
    // The deletion waits for the event loop, so the label still exists while arrive runs.
    QObject::connect(flight, &QPropertyAnimation::finished, view, &QObject::deleteLater);
    QObject::connect(flight, &QPropertyAnimation::finished, view, std::move(arrive));
    flight->start();
    return view;
}

}  // namespace

// Members are initialised in the order in which the header declares them: services_ before
// reader_, and contextImageScrollView_ before vxSelectContextView_, as the later ones are built
// from the earlier. buildFeatureBar must come before updateBarFeatureButton, which uses the
// buttons without a null check.
Screen::OCRTextSelectionViewController(Navigator& navigator, const QImage& contextImage)
    : navigator_(navigator),
      services_(navigator.services()),
      reader_(services_),
      contextImageScrollView_(new VXImageScrollView),
      vxSelectContextView_(new VXSelectContextView(*contextImageScrollView_, this)),
      ocrTextView_(new VXTextView) {
    theme::setBackgroundColor(contextImageScrollView_, Qt::black);
    contextImageScrollView_->setImage(contextImage);
    ocrTextView_->setObjectName("collectedText");
    ocrTextView_->addSelectionAction(localized("MLS_LookUp"), [this](const QString& text) {
        navigator_.showDictionary(
            utilities::dictionaryPhraseFromPreference(services_.dictionary.currentDictionaryChoice(), text));
    });

    buildTopBar();
    addContent(contextImageScrollView_, ContentWidth::Full);
    buildFeatureBar();
    addBar(ocrTextView_);
    setTextAreaHeight(0);
    updateBarFeatureButton();

    sliding_.setDuration(kSlideMs);
    sliding_.setEasingCurve(QEasingCurve::OutCubic);
    // The animation has no target of its own. It only produces heights, and setTextAreaHeight
    // applies them, which also hides the area at zero.
    connect(&sliding_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& height) { setTextAreaHeight(height.toInt()); });
    connect(&reader_, &PageReader::didReadLine, vxSelectContextView_, &VXSelectContextView::addMarker);
    connect(&reader_, &PageReader::didRecognizeContextModel, this, &Screen::showPage);
    connect(&reader_, &PageReader::didFail, this, &Screen::showFailure);
}

void Screen::buildTopBar() {
    auto* picker = new LanguagePickerController(services_.dictionary, LanguagePickType::Translation);
    // Closing the picker without a change keeps the page and the collected text. A new language
    // needs a new reading, which discards both.
    connect(picker, &LanguagePickerController::dismissed, this, [this](bool fromLanguageChanged) {
        if (fromLanguageChanged) launchOCRRecognizeFlow();
    });
    addNavigationBar({})->setViews({picker}, Block::Middle);
}

void Screen::buildFeatureBar() {
    // The action may be a member function or a lambda. With the screen as context, either is
    // disconnected when the screen is destroyed.
    const auto button = [this](const char* name, const char* icon, const char* titleKey, auto action) {
        VXButton* made = VXButton::forToolBar(icon, localized(titleKey));
        made->setObjectName(name);
        connect(made, &VXButton::clicked, this, action);
        return made;
    };
    vxButtonAddToOCR_ = button("addText", "playlist_add", "MLS_AddText", &Screen::addSelection);
    vxButtonTextViewSlide_ = button("slide", "expand_less", "MLS_ShowText",
                                    [this] { slideTextViewContainer(!isTextViewContainerStateUp_); });
    vxButtonShowTranslation_ = button("translate", "translate", "MLS_Translate", &Screen::showTranslation);
    vxButtonClearTextView_ = button("clearText", "delete", "MLS_Clear", &Screen::askToClearText);

    VXBarView* bar = VXBarView::toolBar({vxButtonAddToOCR_});
    bar->setStyle(VXBarView::Style::Centred);
    bar->setBarBackgroundColor(theme::kPaper);
    bar->setViews({vxButtonTextViewSlide_}, Block::Middle);
    bar->setViews({vxButtonShowTranslation_, vxButtonClearTextView_}, Block::Trailing);
    addBar(bar);
}

void Screen::viewDidAppear() {
    // exchange returns the old value while setting the flag, so only the first appearance starts a
    // reading. After that only a change of language does.
    if (!std::exchange(hasAppeared_, true)) launchOCRRecognizeFlow();
}

// The area closes at once, without sliding. The animation must stop before the height is set, or
// its next value would open the area again, and the flight is deleted so that its text can't land
// in the emptied area.
void Screen::viewWillDisappear() {
    reader_.cancel();
    hideBusyView();
    delete flyingSelection_;
    ocrTextView_->clear();
    isTextViewContainerStateUp_ = false;
    sliding_.stop();
    setTextAreaHeight(0);
    updateBarFeatureButton();
}

// Resets the screen before reading. The text is cleared before the slide, because sliding updates
// the buttons and these look at whether the area holds text. Deleting the flight keeps text of the
// previous reading out of the new collection.
void Screen::launchOCRRecognizeFlow() {
    delete flyingSelection_;
    vxSelectContextView_->clear();
    ocrTextView_->clear();
    slideTextViewContainer(false);

    hideBusyView();
    vxBusyView_ = new VXCancelBusyView(this, localized("MLS_Recognizing"));
    connect(vxBusyView_, &VXCancelBusyView::cancelled, this, &Screen::goBack);
    reader_.read(contextImageScrollView_->image());
}

void Screen::showPage(const ContextModel& page) {
    hideBusyView();
    // The direction follows the source language set at the time the result arrives. The guide
    // comes after setContextModel, since it frames the selection rectangle.
    const bool rightToLeft = services_.dictionary.translationLanguagePreference().fromLanguage() == "MLS_Arabic";
    vxSelectContextView_->setContextModel(page, rightToLeft);
    showOCRTextSelectionGuideIfNeeded();
}

void Screen::showFailure() {
    hideBusyView();
    // Lines reported before the failure may already have put markers on the view.
    vxSelectContextView_->clear();
    tell(this, "MLS_NoRecognizeResult");
}

void Screen::hideBusyView() {
    // The pointer is emptied before the dismissal, so a repeated call finds nothing to do. Calling
    // this with no busy view is allowed.
    if (vxBusyView_) std::exchange(vxBusyView_, nullptr)->dismiss();
}

// The collected text reads as the page does, in paragraphs, rather than broken where the photo's lines end.
void Screen::addSelection() {
    const TextSelection& selection = vxSelectContextView_->selection();
    const ocr::ModeMask language =
        VXOCRController::modeMaskFromString(services_.dictionary.translationLanguagePreference().fromLanguage());
    // Trailing white space goes and one line feed is put back, so that each addition ends in
    // exactly one. "One two\n\n" becomes "One two" and then "One two\n". Nothing but white space
    // ends in the message below.
    QString text = VXOCRController::paragraphsOfLines(selection.selectedLineModels(), language);
    while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
    if (text.isEmpty()) return tell(this, "MLS_PleaseSelectOCRTextFirst");
    text += u'\n';
    // A press during a flight is dropped, not queued. The check follows the one for text, so an
    // empty selection still gets its message.
    if (flyingSelection_) return;

    // Both rectangles start in the coordinates of their own view, and mapTo shifts them into those
    // of the screen. The target lies 10 pixels inside the button: one of 60 by 40 gives 40 by 20.
    const QRect from = vxSelectContextView_->selectionLayout().selectRect().toRect();
    const QRect to = vxButtonAddToOCR_->rect().adjusted(10, 10, -10, -10);
    // The cut-out is taken in the photo's pixels, unlike the rectangle above, which is in the
    // view's. The lambda below holds a copy of the text, so changing the selection during the
    // flight does not alter what is added.
    const QImage picture = contextImageScrollView_->image().copy(selection.selectRectOfSourceImage().toRect());
    flyingSelection_ =
        fly(this, picture, from.translated(vxSelectContextView_->mapTo(this, QPoint())),
            to.translated(vxButtonAddToOCR_->mapTo(this, QPoint())), [this, text] { appendCollectedText(text); });
}

void Screen::appendCollectedText(const QString& text) {
    const QString language = services_.dictionary.translationLanguagePreference().fromLanguage();
    ocrTextView_->setFont(utilities::fontInLanguages(ocrTextView_->font(), {language}));
    // insertPlainText writes at the cursor, which the user may have moved, so it goes to the end
    // first. The buttons are updated before the guide, which points at the slide button that the
    // first text makes visible.
    ocrTextView_->moveCursor(QTextCursor::End);
    ocrTextView_->insertPlainText(text);
    updateBarFeatureButton();
    showBrowseOCRResultGuideIfNeeded();
}

void Screen::askToClearText() {
    if (ocrTextView_->document()->isEmpty()) return;
    auto* alert = new VXAlertView(this, {}, localized("MLS_AskClearOCRResult"));
    alert->addAction(localized("MLS_Cancel"), VXAlertView::Role::Cancel);
    alert->addAction(localized("MLS_Delete"), VXAlertView::Role::Destructive, [this] {
        ocrTextView_->clear();
        slideTextViewContainer(false);
    });
    alert->present();
}

void Screen::showTranslation() {
    PGDictionaryPhraseModel phrase;
    phrase.sourcePhrase = ocrTextView_->toPlainText();
    if (phrase.sourcePhrase.isEmpty()) return tell(this, "MLS_PleaseAddOCRTextFromImage");
    // The phrase carries its own copy of the text, as leaving this screen empties the area.
    navigator_.open<FullTextTranslationViewController>(phrase);
}

// The flag tells where the area is heading, not how high it is now. setFixedHeight also sets the
// maximum height, so a slide starts from the present height: turned back at 120 on the way to 200,
// it runs from 120 to 0 without a jump.
void Screen::slideTextViewContainer(bool up) {
    isTextViewContainerStateUp_ = up;
    updateBarFeatureButton();
    const int from = ocrTextView_->maximumHeight();
    const int to = up ? kTextAreaHeight : 0;
    sliding_.stop();
    if (!theme::animates() || from == to) return setTextAreaHeight(to);
    sliding_.setKeyValues({{0.0, from}, {1.0, to}});
    sliding_.start();
}

void Screen::setTextAreaHeight(int height) {
    ocrTextView_->setFixedHeight(height);
    ocrTextView_->setVisible(height > 0);
}

void Screen::updateBarFeatureButton() {
    const bool up = isTextViewContainerStateUp_;
    vxButtonTextViewSlide_->setImageWithName(up ? "expand_more" : "expand_less");
    vxButtonTextViewSlide_->setText(localized(up ? "MLS_HideText" : "MLS_ShowText"));
    // An open area keeps the button even when empty, so that it can still be closed.
    vxButtonTextViewSlide_->setVisible(up || !ocrTextView_->document()->isEmpty());
    vxButtonShowTranslation_->setVisible(up);
    vxButtonClearTextView_->setVisible(up);
}

void Screen::showOCRTextSelectionGuideIfNeeded() {
    if (!services_.preferences.showOCRTextSelectionGuide()) return;
    services_.preferences.setShowOCRTextSelectionGuide(false);  // once seen, however it ends
    // The first step frames the selection, rounded outwards to whole pixels so that none of it is
    // cut off. The second points at the add button.
    VXGuideController::manuallyShowGuideWithViewController(
        this,
        {{.target = vxSelectContextView_,
          .message = localized("MLS_ChooseOCRTextGuide"),
          .shape = VXGuideDataModel::Shape::RoundedRect,
          .targetArea = vxSelectContextView_->selectionLayout().selectRect().toAlignedRect()},
         {.target = vxButtonAddToOCR_, .message = localized("MLS_AddOCRTextGuide")}},
        {});
}

void Screen::showBrowseOCRResultGuideIfNeeded() {
    if (!services_.preferences.showBrowseOCRResultGuide()) return;
    services_.preferences.setShowBrowseOCRResultGuide(false);
    VXGuideController::manuallyShowGuideWithViewController(
        this, {{vxButtonTextViewSlide_, localized("MLS_BrowseOCRResultGuide")}}, {});
}

}  // namespace pg
