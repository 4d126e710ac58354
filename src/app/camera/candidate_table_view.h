#pragma once

#include <QTimer>
#include <QWidget>
#include <optional>

#include "dictionary/phrase_model.h"

namespace pg {

class CandidateTableController;
class SpeakButton;
class VXDictionaryTranslationController;
class VXTableView;

// The card at the bottom of the camera screen that lists the candidates, with a button that speaks the uppermost.
class CandidateTableView : public QWidget {
    Q_OBJECT

public:
    static constexpr int kRowHeight = 52;

    // `hint` shows while the list is empty.
    CandidateTableView(const CandidateTableController& candidates, VXDictionaryTranslationController& dictionary,
                       const QString& hint, QWidget* parent = nullptr);

    static int heightForRows(int rows);
    // A view wider than tall, and wide enough, has the candidates in a column of this width beside its picture; a
    // narrower one has them below it.
    static std::optional<int> widthBesidePicture(QSize view);

signals:
    void didSelectDictionaryPhrase(const pg::PGDictionaryPhraseModel& phrase);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void onCandidateDataUpdate();
    int uppermostRow() const;
    QRect cardRect() const;

    const CandidateTableController& candidates_;
    VXDictionaryTranslationController& dictionary_;
    QString hint_;
    VXTableView* tableView_;
    SpeakButton* vxButtonTTS_;
    QTimer snap_;
};

}  // namespace pg
