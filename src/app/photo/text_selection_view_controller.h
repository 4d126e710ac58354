#pragma once

#include <QPointer>
#include <QVariantAnimation>

#include "app/photo/page_reader.h"
#include "ui/kit/view_controller.h"

namespace pg {

class Navigator;
class VXButton;
class VXCancelBusyView;
class VXImageScrollView;
class VXSelectContextView;
class VXTextView;

// Reads the photo of a page, and lets the user collect selections from it in a text area that slides up from the
// bottom, from where they go to be translated. Leaving the screen empties the area, but keeps page and selection.
class OCRTextSelectionViewController : public VXViewController {
    Q_OBJECT

public:
    OCRTextSelectionViewController(Navigator& navigator, const QImage& contextImage);

    // Leaves all photo screens.
    void handleBack() override { goRoot(); }

protected:
    void viewDidAppear() override;
    void viewWillDisappear() override;

private:
    void buildTopBar();
    void buildFeatureBar();

    void launchOCRRecognizeFlow();
    void showPage(const ContextModel& page);
    void showFailure();
    void hideBusyView();

    void addSelection();
    void appendCollectedText(const QString& text);
    void askToClearText();
    void showTranslation();
    void slideTextViewContainer(bool up);
    void setTextAreaHeight(int height);
    void updateBarFeatureButton();

    void showOCRTextSelectionGuideIfNeeded();
    void showBrowseOCRResultGuideIfNeeded();

    Navigator& navigator_;
    const Services& services_;
    PageReader reader_;
    VXImageScrollView* contextImageScrollView_;
    VXSelectContextView* vxSelectContextView_;
    VXTextView* ocrTextView_;
    VXButton* vxButtonAddToOCR_ = nullptr;
    VXButton* vxButtonTextViewSlide_ = nullptr;
    VXButton* vxButtonShowTranslation_ = nullptr;
    VXButton* vxButtonClearTextView_ = nullptr;
    QPointer<VXCancelBusyView> vxBusyView_;
    QPointer<QWidget> flyingSelection_;  // on its way to the add button
    QVariantAnimation sliding_;
    bool isTextViewContainerStateUp_ = false;
    bool hasAppeared_ = false;
};

}  // namespace pg
