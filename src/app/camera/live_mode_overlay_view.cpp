/*
 * Lays the camera screen's controls around a round lens, through which the picture below stays
 * visible. `resizeEvent` drives the layout: `placeCandidates` settles `magnifier_` and the list,
 * then crosshair, phrase, buttons and tip are placed from it, and the backdrop is dropped to be
 * drawn anew at the next paint. `showCameraState` turns the camera's state into enabled buttons,
 * icons and the tip's text. The round buttons change nothing here themselves; they emit requests,
 * and the outcome comes back as a new state.
 */
#include "app/camera/live_mode_overlay_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QtMath>

#include "app/camera/candidate_table_view.h"
#include "app/camera/crosshair_view.h"
#include "app/camera/phrase_box.h"
#include "app/preference_controller.h"
#include "app/services.h"
#include "app/utilities.h"
#include "foundation/strings.h"
#include "platform/bundle.h"
#include "ui/kit/button.h"
#include "ui/kit/theme.h"

namespace pg {
namespace {

constexpr QColor kSmoke{0x4d, 0x3a, 0x28, 245};
constexpr int kTipHeight = 42;
// The buttons on the lens's rim reach this far below it.
constexpr int kRimButtonsReach = 6 + 30 + 8;
constexpr int kMostRowsBelow = 6;

class TipView : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kSmoke);
        // Radii of half the height make the ends half circles.
        painter.drawRoundedRect(rect(), height() / 2.0, height() / 2.0);
    }
};

// Reads the current size, so a view must be resized before it is centred.
void centerAt(QWidget* view, const QPointF& point) {
    view->move((point - QPointF(view->width(), view->height()) / 2).toPoint());
}

}  // namespace

LiveModeOverlayView::LiveModeOverlayView(const Services& services, const CandidateTableController& candidates,
                                         QWidget* parent)
    : QWidget(parent),
      preferences_(services.preferences),
      candidateTable_(
          new CandidateTableView(candidates, services.dictionary, strings::localized("MLS_AimAtWordHint"), this)),
      crosshairPointView_(new CrosshairView(this)),
      recognizedPhraseView_(new PhraseBox(this)),
      vxButtonPickImage_(addRoundButton("pickImage", "photo_library", "MLS_PickImage", 46)),
      vxButtonTakePhoto_(addRoundButton("takePhoto", "photo_camera", "MLS_TakePhoto", 60)),
      vxButtonPausePreview_(addRoundButton("pausePreview", "pause", "MLS_PausePreview", 46)),
      vxButtonTorchlight_(addRoundButton("torch", "flashlight_off", "MLS_Torch", 40)),
      vxButtonSwitchCamera_(addRoundButton("switchCamera", "cameraswitch", "MLS_SwitchCamera", 40)),
      tipView_(new TipView(this)),
      tipLabel_(theme::label({}, theme::font(13, QFont::Medium), theme::kOnAccent)) {
    vxButtonTakePhoto_->setBackgroundColors(theme::kAccent, theme::kAccentPressed);
    vxButtonTakePhoto_->setIconSide(28);
    connect(vxButtonPickImage_, &VXButton::clicked, this, &LiveModeOverlayView::requestPickImage);
    connect(vxButtonTakePhoto_, &VXButton::clicked, this, &LiveModeOverlayView::requestTakePhoto);
    connect(vxButtonPausePreview_, &VXButton::clicked, this, &LiveModeOverlayView::requestTogglePause);
    connect(vxButtonTorchlight_, &VXButton::clicked, this, &LiveModeOverlayView::requestToggleTorch);
    connect(vxButtonSwitchCamera_, &VXButton::clicked, this, &LiveModeOverlayView::requestSwitchCamera);
    connect(candidateTable_, &CandidateTableView::didSelectDictionaryPhrase, this,
            &LiveModeOverlayView::didSelectedCandidateDictionaryPhrase);

    auto* closeTip = VXButton::withIcon("close", strings::localized("MLS_CloseTip"));
    closeTip->setObjectName("closeTip");
    closeTip->setFixedSize(28, 28);
    closeTip->setCornerRadius(14);
    closeTip->setIconSide(18);
    connect(closeTip, &VXButton::clicked, this, [this] {
        // Hiding alone would not last, since the next `updateTip` would show the tip again; the
        // preference keeps it away.
        tipView_->hide();
        preferences_.setShowTouchScreenToFocusTip(false);
    });
    tipLabel_->setObjectName("tipLabel");
    tipLabel_->setAlignment(Qt::AlignCenter);
    tipLabel_->setWordWrap(true);
    auto* tipRow = new QHBoxLayout(tipView_);
    tipRow->setContentsMargins(14, 0, 7, 0);
    tipRow->addWidget(tipLabel_, 1);
    tipRow->addWidget(closeTip);

    // Gives the buttons and the tip a defined state before the first real one is reported.
    showCameraState({});
}

// Called from the constructor's initialiser list, when other members may not exist yet, so it must
// use nothing but its arguments and the `QWidget` base.
VXButton* LiveModeOverlayView::addRoundButton(const char* name, const QString& icon, const char* descriptionKey,
                                              int side) {
    auto* button = VXButton::withIcon(icon, strings::localized(descriptionKey), VXButton::Look::OnAccent, this);
    button->setObjectName(name);
    button->setFixedSize(side, side);
    button->setCornerRadius(side / 2);
    button->setIconSide(22);
    button->setBackgroundColors(QColor(0x62, 0x44, 0x32), theme::kText);
    return button;
}

void LiveModeOverlayView::refreshRecognizedTextLabelWithDictionaryPhrase(
    const PGDictionaryPhraseModel& phrase, const QString& messageWhenTargetPhraseIsEmpty) {
    recognizedPhraseView_->showPhrase(phrase.sourcePhrase, utilities::translationForLabel(phrase.targetPhrase),
                                      messageWhenTargetPhraseIsEmpty, {phrase.sourceLanguage, phrase.targetLanguage});
}

void LiveModeOverlayView::setCrosshairPointViewAnimating(bool animating) {
    crosshairPointView_->setAnimating(animating);
}

bool LiveModeOverlayView::canPickImage() const {
    // `isVisible` is also false while a parent is hidden, so no image can be picked when the
    // overlay is not on screen.
    return vxButtonPickImage_->isVisible() && vxButtonPickImage_->isEnabled();
}

void LiveModeOverlayView::showCameraState(const CameraState& state) {
    const bool running = state.available && !state.paused;
    vxButtonTakePhoto_->setEnabled(running);
    // Off only while an available camera is paused. Without a camera, picking an image stays
    // possible.
    vxButtonPickImage_->setEnabled(running || !state.available);
    vxButtonPausePreview_->setEnabled(state.available);
    // Icon and description name what a click will do, not the present state.
    vxButtonPausePreview_->setImageWithName(running ? "pause" : "play_arrow");
    vxButtonPausePreview_->setDescription(strings::localized(running ? "MLS_PausePreview" : "MLS_ResumePreview"));
    vxButtonTorchlight_->setVisible(state.hasTorch);
    vxButtonSwitchCamera_->setVisible(state.switchable);
    vxButtonTorchlight_->setImageWithName(state.torchOn ? "flashlight_on" : "flashlight_off");
    tipLabel_->setText(strings::localized(state.movable ? "MLS_DragPictureTip" : "MLS_TouchScreenToFocusTip"));
    // Without a running camera there is nothing to focus or drag.
    tipWanted_ = running;
    updateTip();
}

void LiveModeOverlayView::updateTip() {
    // Three conditions from three places: the camera's state, the last layout, and the user's
    // choice to close the tip for good.
    tipView_->setVisible(tipWanted_ && tipFits_ && preferences_.showTouchScreenToFocusTip());
}

void LiveModeOverlayView::resizeEvent(QResizeEvent*) {
    // Has to come first, as it sets the `magnifier_` that everything below is measured from.
    placeCandidates();
    const auto [center, radius, picture] = magnifier_;
    crosshairPointView_->centerOn(center);
    // Uses the crosshair's position, so it must follow `centerOn`. The anchor lies 3 pixels above
    // the crosshair, and the lens's diameter goes along as a width.
    recognizedPhraseView_->setAnchor({qRound(center.x()), crosshairPointView_->y() - 3}, qRound(2 * radius));

    // The buttons sit on the lower rim of the lens, the shutter at the bottom. A lens so small that one of them would
    // stand on the handle has them in a row at the height of its bottom, the handle between the first two.
    constexpr qreal kGap = 4;
    const qreal rim = radius + 6;
    // Angle 0 is the bottom of the lens, since y grows downwards; positive angles go to the right
    // and negative ones to the left.
    const auto onRim = [&](qreal angle) { return center + rim * QPointF(std::sin(angle), std::cos(angle)); };
    // An angle in radians that keeps the buttons about equally far apart on lenses of any size.
    // With a radius of 124 it is 0.5, which is 65 pixels along the rim of radius 130.
    const qreal step = 62 / radius;
    const auto halfOf = [](const QWidget* button) { return button->width() / 2.0; };
    const auto clear = [&](const QWidget* button, QPointF place) {
        // The handle must stay 4 pixels off the button's edge: 34 from the centre of the shutter,
        // which is 60 wide, and 27 from that of a button 46 wide.
        return magnifier_.distanceToHandle(place) >= halfOf(button) + kGap;
    };
    if (clear(vxButtonPickImage_, onRim(-step)) && clear(vxButtonTakePhoto_, onRim(0))) {
        centerAt(vxButtonPickImage_, onRim(-step));
        centerAt(vxButtonTakePhoto_, onRim(0));
        centerAt(vxButtonPausePreview_, onRim(step));
    } else {
        const QPointF bottom = onRim(0);
        // Moves along the row from `start` until the button stands clear of the handle, however small the lens: the
        // handle lies within the view, so a button that has crossed the view has passed it.
        const auto clearPlace = [&](const QWidget* button, qreal start, qreal direction) {
            // Steps by one pixel, to the right for the shutter and to the left for the image
            // button.
            QPointF place(start, bottom.y());
            while (!clear(button, place) && std::abs(place.x() - start) < width()) place.rx() += direction;
            return place;
        };
        // Found first, because the other two are placed from it. Neighbours' centres are 30 + 4 +
        // 23 = 57 pixels apart; the image button may move further left to clear the handle, while
        // the pause button stays at 57.
        const QPointF photo = clearPlace(vxButtonTakePhoto_, bottom.x(), 1);
        centerAt(vxButtonTakePhoto_, photo);
        centerAt(vxButtonPickImage_,
                 clearPlace(vxButtonPickImage_,
                            photo.x() - halfOf(vxButtonTakePhoto_) - kGap - halfOf(vxButtonPickImage_), -1));
        centerAt(vxButtonPausePreview_,
                 {photo.x() + halfOf(vxButtonTakePhoto_) + kGap + halfOf(vxButtonPausePreview_), bottom.y()});
    }
    vxButtonTorchlight_->move(qRound(picture.right()) - vxButtonTorchlight_->width() - 10, 10);
    vxButtonSwitchCamera_->move(qRound(picture.left()) + 10, 10);
    // The tip sits between the crosshair and the buttons, which come closer to each other as the lens shrinks. A lens
    // too small to hold it on one line there goes without it until it grows.
    tipView_->resize(qRound(1.5 * radius), kTipHeight);
    // The lowest centre the tip may have, ending 4 pixels above the higher of the two outer
    // buttons. It reads their positions, so they must be placed by now.
    const qreal aboveButtons = std::min(vxButtonPickImage_->y(), vxButtonPausePreview_->y()) - kTipHeight / 2.0 - 4;
    // The highest centre the tip may have, touching the crosshair's lower edge: 20 + 21 = 41
    // pixels below the lens's centre.
    const qreal belowCrosshair = center.y() + crosshairPointView_->height() / 2.0 + kTipHeight / 2.0;
    // Halfway down the radius by choice, higher if the buttons demand it, but never over the
    // crosshair. With the centre at 200, a radius of 160 and buttons at 300, the wish is 280, the
    // buttons allow 275 and the crosshair 241, so it is 275.
    centerAt(tipView_, {center.x(), std::max(std::min(center.y() + radius / 2, aboveButtons), belowCrosshair)});
    // The label wraps, so its own size would not tell whether one line is enough. The text is
    // measured unwrapped, with the margins, the spacing and the 28 pixels of the close button
    // added.
    const int tipLineWidth = tipView_->layout()->contentsMargins().left() +
                             tipView_->layout()->contentsMargins().right() + tipView_->layout()->spacing() + 28 +
                             tipLabel_->fontMetrics().horizontalAdvance(tipLabel_->text());
    // The shutter is tested apart from the outer buttons, because `aboveButtons` does not take it
    // into account. The tip's geometry is valid here even while it is hidden.
    tipFits_ = tipLineWidth <= tipView_->width() && aboveButtons >= belowCrosshair &&
               !tipView_->geometry().intersects(vxButtonTakePhoto_->geometry());
    updateTip();
    // A null pixmap tells `paintEvent` to draw the backdrop again for the new size and lens.
    backdrop_ = {};
    // Emitted last, so that a listener finds the whole layout in place.
    emit magnifierMoved(center);
}

// A wide view has the candidates in a column beside the lens. A tall one has them below it, in as many rows as are
// left under the lens's buttons, and always room for one.
void LiveModeOverlayView::placeCandidates() {
    if (const std::optional<int> besideLens = CandidateTableView::widthBesidePicture(size())) {
        const int panelWidth = *besideLens;
        const QRectF lensArea(0, 0, width() - panelWidth, height());
        magnifier_ = Magnifier::fittedInto(lensArea, kRimButtonsReach, true);
        // A lens that has reached its largest size stands in the middle of its area.
        const qreal lowest =
            std::max(magnifier_.picture.bottom(), magnifier_.center.y() + magnifier_.radius + kRimButtonsReach);
        // What is left under the lowest of picture and buttons is split above and below: 800 high
        // with the lowest point at 700 moves the lens down by 50. Negative slack moves nothing.
        const qreal slack = lensArea.height() - lowest;
        magnifier_ = magnifier_.translated({0, std::max(0.0, slack / 2)});
        candidateTable_->setGeometry(width() - panelWidth, 0, panelWidth, height());
        return;
    }
    // Holds back 44 pixels for the buttons and 98 for one row before the lens gets its size.
    magnifier_ = Magnifier::fittedInto(rect(), kRimButtonsReach + CandidateTableView::heightForRows(1));
    // The lens's bottom is rounded up so that the room is not overrated by a fraction of a pixel.
    const int room = height() - qCeil(magnifier_.center.y() + magnifier_.radius) - kRimButtonsReach;
    // Starts at the most rows and drops one at a time: in a room of 250, four rows need 254 and
    // three need 202, so there are three. One row stays however little room there is.
    int rows = kMostRowsBelow;
    while (rows > 1 && CandidateTableView::heightForRows(rows) > room) --rows;
    const int listHeight = CandidateTableView::heightForRows(rows);
    candidateTable_->setGeometry(0, height() - listHeight, width(), listHeight);
}

// Drawn once, since the view is painted over every frame of the camera.
void LiveModeOverlayView::drawBackdrop() {
    // Sized in device pixels, then given the ratio so that the painter works in the view's own
    // coordinates: a view of 400 x 300 at ratio 2 gets 800 x 600 pixels and stays sharp.
    backdrop_ = QPixmap(size() * devicePixelRatio());
    backdrop_.setDevicePixelRatio(devicePixelRatio());
    backdrop_.fill(Qt::transparent);
    QPainter painter(&backdrop_);
    painter.setRenderHint(QPainter::Antialiasing);

    QColor thin = theme::kPaper;
    thin.setAlphaF(0.45F);
    // The veil thickens from 45 percent at the top to solid paper at 60 percent of the height, and
    // stays solid below.
    QLinearGradient veil(0, 0, 0, 0.6 * height());
    veil.setStops({{0, thin}, {1, theme::kPaper}});
    QPainterPath aroundLens;
    aroundLens.addRect(rect());
    // Under the path's default odd-even rule, the circle inside the rectangle is a hole. It stays
    // transparent, so the camera shows through the lens.
    aroundLens.addEllipse(magnifier_.center, magnifier_.radius, magnifier_.radius);
    painter.fillPath(aroundLens, veil);

    QSvgRenderer picture(Bundle::main().pathForResource("LiveModeOverlayView_Magnifer", "svg").value_or(QString()));
    // Drawn after the veil, which would otherwise cover the frame and handle.
    picture.render(&painter, magnifier_.picture);
}

void LiveModeOverlayView::paintEvent(QPaintEvent*) {
    // The ratio can change without a resize, for example when the window moves to another screen.
    if (backdrop_.isNull() || backdrop_.devicePixelRatio() != devicePixelRatio()) drawBackdrop();
    QPainter(this).drawPixmap(0, 0, backdrop_);
}

}  // namespace pg
