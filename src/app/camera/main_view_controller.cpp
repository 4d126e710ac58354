/*
 * Runs the camera screen in two modes, a live picture read through the lens and a still read as a
 * photo. Frames and stills go to the reader, its phrases and failures go to the lookup flow, and
 * the flow's signals return to the overlays as labels and selections. What changes the camera's
 * conditions sets a flag and then calls updateCamera, which works out from all the flags whether
 * the preview runs, pauses or stops. Pictures that are dropped, pasted or taken meet in showStill,
 * which clears the old words before it switches the mode.
 */
#include "app/camera/main_view_controller.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/camera/camera_view.h"
#include "app/camera/live_mode_overlay_view.h"
#include "app/camera/static_mode_overlay_view.h"
#include "app/language/language_picker_controller.h"
#include "app/navigator.h"
#include "app/preference_controller.h"
#include "app/utilities.h"
#include "dictionary/language_identifiers.h"
#include "dictionary/translation_controller.h"
#include "foundation/strings.h"
#include "ui/kit/alert_view.h"
#include "ui/kit/bar_view.h"
#include "ui/kit/busy_view.h"
#include "ui/kit/button.h"
#include "ui/kit/guide_controller.h"
#include "ui/kit/image_picker.h"
#include "ui/kit/navigation_controller.h"
#include "ui/kit/select_controller.h"

namespace pg {

using strings::localized;
using Block = VXBarView::Block;

namespace {

// The one local file that a drag carries; empty for several files, or for anything else.
QString draggedFile(const QMimeData* data) {
    // Missing data counts as an empty list. Two files give a size of 2 and so an empty string, and
    // so does a single web link, since it is no local file.
    const QList<QUrl> urls = data ? data->urls() : QList<QUrl>();
    return urls.size() == 1 && urls.front().isLocalFile() ? urls.front().toLocalFile() : QString();
}

}  // namespace

// Members are initialised in the order in which the class declares them, not in the order of this
// list. The overlays take the flow's candidates, so flow_ has to be declared ahead of them, and
// services_ ahead of everything that is built from it.
MainViewController::MainViewController(Navigator& navigator)
    : navigator_(navigator),
      services_(navigator.services()),
      flow_(services_.dictionary, services_.history),
      reader_(services_),
      vxCameraView_(new VXCameraView(services_.makeFrameSource)),
      liveModeOverlay_(new LiveModeOverlayView(services_, flow_.candidates(), vxCameraView_)),
      staticModeOverlay_(new StaticModeOverlayView(services_.dictionary, flow_.candidates())),
      modes_(new QStackedWidget),
      vxBarTop_(new VXBarView(VXBarView::Style::Packed)),
      vxBarBottom_(VXBarView::toolBar()) {
    // Without margins the overlay covers the whole camera view, so the lens position it reports
    // and the view size that goes to the reader describe the same area.
    auto* overCamera = new QVBoxLayout(vxCameraView_);
    overCamera->setContentsMargins({});
    overCamera->addWidget(liveModeOverlay_);
    modes_->addWidget(vxCameraView_);
    modes_->addWidget(staticModeOverlay_);
    addBar(vxBarTop_);
    addContent(modes_, ContentWidth::Full);
    addBar(vxBarBottom_);

    buildTopBar();
    buildBottomBar();
    connectFlow();
    connectCamera();
    connectKeys();
    // This comes after the build and connect steps because it hands the finished button lists to
    // the bars, and because the signals that the switch causes should find their receivers.
    switchUIToPreviewMode(PreviewMode::Live);
    setAcceptDrops(true);
}

// The camera takes a picture where its gallery button would; a still is replaced by the next one.
bool MainViewController::takesPicture() const {
    return flow_.previewMode() == PreviewMode::Static || liveModeOverlay_->canPickImage();
}

// A drag that is not accepted here brings no drop event, so the pointer already tells the user
// whether the screen can take the file.
void MainViewController::dragEnterEvent(QDragEnterEvent* event) {
    if (takesPicture() && !draggedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

// The conditions are checked again, since the mode or the gallery button can change while the drag
// hovers. A file that yields no picture leaves the screen as it was, though the drop itself counts
// as accepted.
void MainViewController::dropEvent(QDropEvent* event) {
    const QString file = draggedFile(event->mimeData());
    if (file.isEmpty() || !takesPicture()) return;
    event->acceptProposedAction();
    if (const QImage picture = readPictureFile(this, file); !picture.isNull()) showStill(picture);
}

// The result says whether the screen could take a picture at all, not whether the file was
// readable: an unreadable file still returns true and changes nothing.
bool MainViewController::openPictureFile(const QString& path) {
    if (!takesPicture()) return false;
    if (const QImage picture = readPictureFile(this, path); !picture.isNull()) showStill(picture);
    return true;
}

// A screenshot of a page is the commonest way in on a desktop, and a copied word the next.
void MainViewController::paste() {
    // The clipboard is tried as a picture, then as a file, then as text, and the first kind
    // present decides. A copied file that also offers its path as text is therefore opened, not
    // looked up as a word, and a picture that cannot be taken now does not fall through to the
    // text.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data) return;
    // Another program hands a picture over as the bytes of a file; one too large for Qt to take whole is read here,
    // shrunk where its format allows, or the user is told why it does not open.
    const QStringList formats = data->formats();
    const auto pictureFormat =
        std::ranges::find_if(formats, [](const QString& format) { return format.startsWith("image/"); });
    if (data->hasImage() || pictureFormat != formats.end()) {
        if (!takesPicture()) return;
        // The cast gives a null image when the clipboard holds none that Qt could decode. The raw
        // bytes of the first image format are read then, or an empty array if no format name
        // begins with "image/".
        QImage image = qvariant_cast<QImage>(data->imageData());
        if (image.isNull())
            image = readPictureData(this, pictureFormat != formats.end() ? data->data(*pictureFormat) : QByteArray());
        if (!image.isNull()) showStill(image);
        return;
    }
    if (const QString file = draggedFile(data); !file.isEmpty()) {
        if (!takesPicture()) return;
        if (const QImage picture = readPictureFile(this, file); !picture.isNull()) showStill(picture);
        return;
    }
    // Runs of white space, line breaks included, become single spaces and the ends are trimmed, so
    // a word copied with its line break matches the plain word. Text made of blanks alone does
    // nothing.
    if (const QString text = data->text().simplified(); !text.isEmpty())
        showEntry(utilities::dictionaryPhraseFromPreference(services_.dictionary.currentDictionaryChoice(), text));
}

// Both modes' buttons are created up front with the bottom bar as their parent, so each starts
// hidden until switchUIToPreviewMode hands its list to the bar.
VXButton* MainViewController::makeButton(const char* name, const QString& icon, const char* titleKey,
                                         std::function<void()> action) {
    VXButton* button = VXButton::forToolBar(icon, localized(titleKey), vxBarBottom_);
    button->setObjectName(name);
    button->hide();
    connect(button, &VXButton::clicked, this, std::move(action));
    return button;
}

void MainViewController::buildTopBar() {
    vxButtonSearchDictionary_ = VXButton::withIcon("search", localized("MLS_SearchDictionary"));
    vxButtonSearchDictionary_->setObjectName("searchDictionary");
    // One entry a visit: the button comes back when this screen shows again.
    connect(vxButtonSearchDictionary_, &VXButton::clicked, this, [this] {
        // With no candidate listed, the entry opens with an empty phrase. The button is disabled
        // right after, and viewWillAppear enables it again.
        showEntry(flow_.candidates().dictionaryPhraseAtIndex(0).value_or(PGDictionaryPhraseModel()));
        vxButtonSearchDictionary_->setEnabled(false);
    });
    vxButtonBackFromStaticMode_ = VXButton::vxButtonWithSystemBackImitation(vxBarTop_);
    vxButtonBackFromStaticMode_->hide();
    connect(vxButtonBackFromStaticMode_, &VXButton::clicked, this, &MainViewController::handleBack);

    auto* picker = new LanguagePickerController(services_.dictionary, LanguagePickType::Dictionary);
    vxBarTop_->setViews({picker}, Block::Trailing);
    connect(picker, &LanguagePickerController::willShow, this, [this] { setChoosing(true); });
    connect(picker, &LanguagePickerController::dismissed, this, [this](bool fromChanged, bool toChanged) {
        // The reader is cancelled before the list is cleared, so that a reading begun in the old
        // language cannot add a candidate to the new list. Closing the picker without a change
        // keeps the candidates.
        if (fromChanged || toChanged) {
            reader_.cancel();
            flow_.clearCandidates();
            showFirstWordNotify();
        }
        setChoosing(false);
    });
    // Candidates are told apart by their engine, but not by their imported dictionary.
    connect(picker, &LanguagePickerController::dictionarySourceChosen, this, [this, picker] {
        if (picker->choice().usesImportedDictionary()) flow_.clearCandidates();
    });
}

void MainViewController::buildBottomBar() {
    vxButtonFullTextTranslation_ = makeButton("fullText", "document_scanner", "MLS_FullText",
                                              [this] { launchSelectControllerOfSourceForFullTextTranslation(); });
    liveButtons_ = {
        vxButtonFullTextTranslation_,
        makeButton("bookmarks", "bookmarks", "MLS_Bookmarks", [this] { navigator_.showBookmarks(); }),
        makeButton("history", "history", "MLS_History", [this] { navigator_.showHistory(); }),
        makeButton("settings", "settings", "MLS_SettingVC_Name", [this] { navigator_.showSettings(); }),
    };

    using enum StaticModeOverlayView::Rotation;
    // A reading in progress belongs to the picture as it was before the turn, and its rectangle
    // would mark the wrong place on the turned one. The bound actions hold their own copy of this
    // lambda, so it may be local.
    const auto rotate = [this](StaticModeOverlayView::Rotation rotation) {
        reader_.cancel();
        staticModeOverlay_->rotateImageToRecognizeWithType(rotation);
    };
    staticButtons_ = {
        makeButton("rotateLeft", "rotate_left", "MLS_RotateLeft", std::bind_front(rotate, Left)),
        makeButton("rotateRight", "rotate_right", "MLS_RotateRight", std::bind_front(rotate, Right)),
    };
}

// Wires both ways round the loop: pictures to the reader, readings to the flow, and the flow's
// results to the overlays and alerts. Both modes share one reader and one flow, which tells them
// apart by its preview mode.
void MainViewController::connectFlow() {
    connect(vxCameraView_, &VXCameraView::didReceivePreviewImage, this, [this](const CameraFrame& frame) {
        // Frames that arrive during focusing are skipped. The lens and the view's size are fetched
        // for each frame, because both change when the window is resized.
        if (!vxCameraView_->isFocusing())
            reader_.readFrame(frame, liveModeOverlay_->magnifier(), vxCameraView_->size());
    });
    connect(staticModeOverlay_, &StaticModeOverlayView::requestRecognize, &reader_, &BandReader::readPhoto);

    connect(&reader_, &BandReader::didRecognizePhrases, &flow_, &LookupFlow::handlePhrases);
    connect(&reader_, &BandReader::didFail, &flow_, &LookupFlow::handleFailure);
    connect(&reader_, &BandReader::busyChanged, this, [this](bool busy) {
        liveModeOverlay_->setCrosshairPointViewAnimating(busy);
        staticModeOverlay_->setCrosshairPointViewAnimating(busy);
    });

    connect(&flow_, &LookupFlow::liveLabelChanged, liveModeOverlay_,
            &LiveModeOverlayView::refreshRecognizedTextLabelWithDictionaryPhrase);
    connect(&flow_, &LookupFlow::stillPhraseFound, staticModeOverlay_, &StaticModeOverlayView::showSelectionRect);
    connect(&flow_, &LookupFlow::nothingFoundOnStill, this,
            [this] { VXAlertView::showWithMessage(this, {}, localized("MLS_Recognize_NoResult")); });
    connect(&flow_, &LookupFlow::refocusNeeded, this,
            [this] { vxCameraView_->setFocusPoint(vxCameraView_->rect().center()); });

    // Within the lambda the bare name would mean this variable, so the method is called through
    // this. Both overlays then open an entry in the same way.
    const auto showEntry = [this](const PGDictionaryPhraseModel& phrase) { this->showEntry(phrase); };
    connect(liveModeOverlay_, &LiveModeOverlayView::didSelectedCandidateDictionaryPhrase, this, showEntry);
    connect(staticModeOverlay_, &StaticModeOverlayView::didSelectedCandidateDictionaryPhrase, this, showEntry);
}

void MainViewController::connectCamera() {
    vxCameraView_->setFocusImage({});
    vxCameraView_->setCameraDeviceName(services_.preferences.cameraDeviceName());
    connect(liveModeOverlay_, &LiveModeOverlayView::magnifierMoved, vxCameraView_, &VXCameraView::setAimPoint);
    connect(vxCameraView_, &VXCameraView::didGetStillImage, this, &MainViewController::receiveStill);
    connect(vxCameraView_, &VXCameraView::cameraFailed, this, &MainViewController::showCameraAuthorizationAlert);

    connect(liveModeOverlay_, &LiveModeOverlayView::requestTakePhoto, this, &MainViewController::takePhoto);
    connect(liveModeOverlay_, &LiveModeOverlayView::requestPickImage, this,
            [this] { choosePicture([this](const QImage& photo) { showStill(photo); }); });
    // The pause is kept apart from the other reasons to stand still, so that showCameraState can
    // report the user's own pause and not one caused by a picker or a photo.
    connect(liveModeOverlay_, &LiveModeOverlayView::requestTogglePause, this, [this] {
        pausedByUser_ = !pausedByUser_;
        updateCamera();
    });
    connect(liveModeOverlay_, &LiveModeOverlayView::requestSwitchCamera, this, [this] {
        // The light is switched off before the change, so the next camera does not start with it
        // on. The camera chosen is stored, and connectCamera sets it again when the screen is next
        // built.
        torchOn_ = false;
        services_.preferences.setCameraDeviceName(vxCameraView_->switchCameras());
        updateCamera();
    });
    connect(liveModeOverlay_, &LiveModeOverlayView::requestToggleTorch, this, [this] {
        torchOn_ = !torchOn_;
        updateCamera();
    });
    // The light is for the moment the user works with the camera, not for while another program has the keys.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive) torchOn_ = false;
        updateCamera();
    });
}

// An entry that stands beside this screen gives way to the next one, rather than piling up over it.
void MainViewController::showEntry(const PGDictionaryPhraseModel& phrase) {
    // The entry on top is closed only if it stands beside this screen and this screen is visible.
    // An entry that covers the screen stays, and the new one is shown after it. Without a
    // navigation controller there is nothing to close.
    const VXViewController* top = navigationController() ? navigationController()->topViewController() : nullptr;
    if (top && top != this && top->standsBesideRoot() && isVisible()) navigationController()->popTo(this);
    navigator_.showDictionary(phrase);
}

// The arrows move a picture that stands in for the camera, as dragging does; + and - zoom a still.
void MainViewController::connectKeys() {
    constexpr qreal kArrowStep = 40;
    const auto onKey = [this](QKeySequence key, std::function<void()> action) {
        auto* shortcut = new QShortcut(key, this);
        // The keys work only while the focus is in this screen or its children, so the arrows and
        // Paste stay free for other screens in the same window.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, std::move(action));
    };
    // The picture moves against the direction of looking: Left passes (-1, 0), which moves the
    // scene by (40, 0), to the right, and so brings what lay further left under the lens.
    const auto lookFurther = [this](QPointF direction) {
        if (flow_.previewMode() == PreviewMode::Live) vxCameraView_->moveSceneBy(-kArrowStep * direction);
    };
    onKey(Qt::Key_Left, [lookFurther] { lookFurther({-1, 0}); });
    onKey(Qt::Key_Right, [lookFurther] { lookFurther({1, 0}); });
    onKey(Qt::Key_Up, [lookFurther] { lookFurther({0, -1}); });
    onKey(Qt::Key_Down, [lookFurther] { lookFurther({0, 1}); });

    constexpr qreal kZoomStep = 1.25;
    const auto zoom = [this](qreal factor) {
        if (flow_.previewMode() == PreviewMode::Static) staticModeOverlay_->zoomBy(factor);
    };
    // On many keyboards plus is the shifted equals key, so both zoom in without asking for Shift.
    // The minus key uses the inverse factor, 1 / 1.25 = 0.8, so one step in and one step out
    // multiply to 1.
    for (const auto key : {Qt::Key_Plus, Qt::Key_Equal}) onKey(key, [zoom] { zoom(kZoomStep); });
    onKey(Qt::Key_Minus, [zoom] { zoom(1 / kZoomStep); });
    onKey(QKeySequence::Paste, [this] { paste(); });
}

// Watches the window for being minimised, hidden or shown, which this screen would not reliably
// notice itself. It returns false so that the window still handles the event.
bool MainViewController::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (watched == window() && (type == QEvent::WindowStateChange || type == QEvent::Hide || type == QEvent::Show))
        updateCamera();
    return false;
}

void MainViewController::viewWillAppear() {
    window()->removeEventFilter(this);
    window()->installEventFilter(this);
    // This has to be set before the delayed start, which gives up when it is false. Leaving the
    // screen within those 10 milliseconds therefore does not open the camera.
    onScreen_ = true;
    vxButtonSearchDictionary_->setEnabled(true);
    pausedByUser_ = false;
    // Opening a camera can take a while; the window is painted first.
    QTimer::singleShot(std::chrono::milliseconds(10), this, &MainViewController::startCamera);
}

// The tour and the promotion do not appear together: when the tour is due, the promotion waits for
// the callback at its end.
void MainViewController::viewDidAppear() {
    if (flow_.previewMode() == PreviewMode::Live && services_.preferences.showFullTextTranslationGuide()) {
        showFullTextTranslationGuide();
    } else {
        // The screen appears during the launch, which counts itself only at its end.
        QTimer::singleShot(0, this, &MainViewController::offerPromotion);
    }
}

// The flags are cleared first, so that updateCamera finds nothing to watch, cancels the reader and
// puts out the light before the preview is stopped. Lookups still waiting are dropped, and their
// words are looked up when they are read again.
void MainViewController::viewWillDisappear() {
    onScreen_ = false;
    torchOn_ = false;
    updateCamera();
    vxCameraView_->stopCameraPreview();
    flow_.cancelLookups();
}

void MainViewController::handleBack() {
    switchUIToPreviewMode(PreviewMode::Live);
}

void MainViewController::startCamera() {
    // Callers need not check the mode or the screen themselves: a still, or a screen that has been
    // left, makes this do nothing. Those that need the state refreshed in that case call
    // updateCamera afterwards.
    if (!onScreen_ || flow_.previewMode() != PreviewMode::Live) return;
    if (!vxCameraView_->startCameraPreview()) return showCameraNotAvailableAlert();
    // A successful start also arms the message about a missing camera again, so one that is
    // unplugged later is reported once more.
    cameraAvailable_ = true;
    vxCameraView_->turnOnFlash(true, true);
    updateCamera();
}

// Many desktops have no camera at all, so the user is told once, not at every return to this screen.
void MainViewController::showCameraNotAvailableAlert() {
    // The message appears only on the step from available to not available: the first failure
    // changes true to false and shows it, and the second finds false and stays silent.
    if (std::exchange(cameraAvailable_, false))
        VXAlertView::showWithMessage(this, {}, localized("MLS_FailedToOpenCamera"));
    updateCamera();
}

// A camera that is there but will not open has been refused to us or is busy; unlike a missing one, the user can do
// something about it, so this is said at every failure.
void MainViewController::showCameraAuthorizationAlert() {
    cameraAvailable_ = false;
    auto* alert =
        new VXAlertView(this, {}, strings::localizedFromTable("MLS_CameraAuthorizationAlert", "VXCameraView"));
    alert->addAction(strings::localizedFromTable("MLS_OK", "VXCameraView"), VXAlertView::Role::Default);
    if (VXAlertView::canAlert(this)) {
        alert->present();
    } else {
        delete alert;
    }
    updateCamera();
}

// Applies the present flags to the camera, the reader and the overlay. It can call startCamera,
// which calls back here; that ends because the flag that leads there is cleared before the call.
void MainViewController::updateCamera() {
    const bool live = flow_.previewMode() == PreviewMode::Live;
    // A minimised or hidden window lets go of the camera, so that its light goes out. One that can be seen stays live
    // while another has the keys, as when the user types elsewhere and looks at the camera, and so does a window
    // that never has the keys, with no window manager to give them.
    const bool windowShown = window()->isVisible() && !window()->isMinimized();
    if (!windowShown && vxCameraView_->isRunning()) {
        vxCameraView_->stopCameraPreview();
        stoppedWithWindow_ = true;
    }
    // The exchange stands before the other conditions, so the mark is cleared even when this
    // screen is not the one in view. In that case viewWillAppear or the switch back to live starts
    // the camera instead.
    if (windowShown && std::exchange(stoppedWithWindow_, false) && onScreen_ && live) return startCamera();
    // All of these must hold for frames to be read. An open picker, for example, makes this false
    // even though the camera is on screen, so the preview pauses and the reader is cancelled. The
    // shutter cover counts as true while its pointer is set.
    const bool watching = onScreen_ && live && windowShown && !pausedByUser_ && !choosing_ && !shutterCover_;
    if (watching) {
        vxCameraView_->resumeCameraPreview();
    } else {
        vxCameraView_->pauseCameraPreview();
        reader_.cancel();
    }
    vxCameraView_->setEnablePreviewStableCheck(watching && vxCameraView_->isRunning());
    vxCameraView_->turnOnTorch(torchOn_);
    liveModeOverlay_->showCameraState({.available = cameraAvailable_,
                                       .paused = pausedByUser_,
                                       .hasTorch = vxCameraView_->canUseTorch(),
                                       .torchOn = torchOn_,
                                       .movable = vxCameraView_->isSceneMovable(),
                                       .switchable = cameraAvailable_ && vxCameraView_->cameraNames().size() > 1});
}

// The user's pause is lifted when a choice begins and again when it ends, so the picture runs
// after the picker closes, even if it was paused before.
void MainViewController::setChoosing(bool choosing) {
    choosing_ = choosing;
    pausedByUser_ = false;
    updateCamera();
}

void MainViewController::switchUIToPreviewMode(PreviewMode mode) {
    const bool live = mode == PreviewMode::Live;
    // Cancelled before the mode changes, since the flow treats phrases according to its current
    // mode: a live reading that arrived late would be handled as one of the still.
    reader_.cancel();
    flow_.setPreviewMode(mode);
    modes_->setCurrentWidget(live ? static_cast<QWidget*>(vxCameraView_) : staticModeOverlay_);
    vxBarTop_->setViews({live ? vxButtonSearchDictionary_ : vxButtonBackFromStaticMode_}, Block::Leading);
    vxBarBottom_->setViews(live ? liveButtons_ : staticButtons_, Block::Leading);
    if (live) staticModeOverlay_->setImageToRecognize({});
    // For a still, startCamera returns at once, and updateCamera then pauses the preview. For live
    // mode it starts the camera if the screen is showing; otherwise viewWillAppear does so later.
    startCamera();
    updateCamera();
}

void MainViewController::takePhoto() {
    startCamera();
    // The cover also marks that a photo is awaited. It is set before updateCamera, so the preview
    // pauses and no frame is read until receiveStill takes it away.
    shutterCover_ = new VXBusyView(this);
    updateCamera();
    vxCameraView_->captureStillImageWithStableCheck(false);
}

void MainViewController::receiveStill(const QImage& still) {
    // The pointer is cleared along with the cover, because updateCamera would otherwise still take
    // it for a photo in progress and keep the preview paused.
    if (shutterCover_) std::exchange(shutterCover_, nullptr)->dismiss();
    if (still.isNull()) {
        VXAlertView::showWithMessage(this, {}, localized("MLS_FailedToTakePhoto"));
        return updateCamera();
    }
    if (services_.preferences.autoSaveToAlbum()) utilities::saveToPhotosWithImage(this, still);
    showStill(still);
}

void MainViewController::showStill(const QImage& image) {
    // The words of the picture before do not belong to this one.
    reader_.cancel();
    flow_.clearCandidates();
    switchUIToPreviewMode(PreviewMode::Static);
    // The picture goes in last: the switch of mode cancels the reader, and would cancel a reading
    // of this picture if one had already begun.
    staticModeOverlay_->setImageToRecognize(image);
}

void MainViewController::choosePicture(std::function<void(const QImage&)> use) {
    setChoosing(true);
    // The choice is over before the picture is used, as its use may change the mode or open
    // another screen. A null picture leaves the user where they were. The action is moved into the
    // callback, which may run after this function has returned.
    pickImage(this, [this, use = std::move(use)](const QImage& picture) {
        setChoosing(false);
        if (!picture.isNull()) use(picture);
    });
}

void MainViewController::launchSelectControllerOfSourceForFullTextTranslation() {
    // The names compared here are those given to the list below. Both ways lead to full-text
    // screens, so this screen keeps its live mode and its candidates.
    const auto choose = [this](const QString& source) {
        if (source == "album") {
            choosePicture([this](const QImage& photo) { navigator_.showPickedPhoto(photo); });
        } else if (cameraAvailable_) {
            navigator_.showPhotoCapture();
        } else {
            VXAlertView::showWithMessage(this, {}, localized("MLS_FailedToOpenCamera"));
        }
    };
    setChoosing(true);
    const auto* list =
        VXSelectController::showFromViewController(this,
                                                   {{"camera", localized("MLS_Camera"), {}, "photo_camera"},
                                                    {"album", localized("MLS_Album"), {}, "photo_library"}},
                                                   choose, vxButtonFullTextTranslation_);
    connect(list, &Overlay::dismissed, this, [this] { setChoosing(false); });
}

// Chinese and Japanese have no spaces, so the engine takes the crosshair for the start of the word.
void MainViewController::showFirstWordNotify() {
    const QString language =
        LanguageIDs::languageIDbyLanguageID(services_.dictionary.dictionaryLanguagePreference().fromLanguage());
    const bool unspaced = language == "zh-TW" || language == "zh-CN" || language == "ja";
    // The conditions run from left to right, so the tip is shown only for these languages, and it
    // is marked as seen only if the alert reports that it was shown.
    if (unspaced && services_.preferences.showFirstWordNotifyTip() &&
        VXAlertView::showWithMessage(this, {}, localized("MLS_FirstWordNotify")))
        services_.preferences.setShowFirstWordNotifyTip(false);
}

// A tour once seen is not shown again, however it ended: closing the window during it is no wish to see it again.
void MainViewController::showFullTextTranslationGuide() {
    services_.preferences.setShowFullTextTranslationGuide(false);
    VXGuideController::manuallyShowGuideWithViewController(
        this, {{vxButtonFullTextTranslation_, localized("MLS_FullTextTranslationGuide")}},
        [this] { offerPromotion(); });
}

void MainViewController::offerPromotion() {
    if (services_.preferences.currentAppOpenCount() <= 0 && !isPromotionHasShown_)
        isPromotionHasShown_ = utilities::showPromotionFromViewController(this, services_.preferences, true, false);
}

}  // namespace pg
