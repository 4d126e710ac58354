#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;

namespace pg {

// The bubble above the crosshair: the word that was read, over its translation or over a message in another colour.
class PhraseBox : public QWidget {
    Q_OBJECT

public:
    explicit PhraseBox(QWidget* parent);

    // The bubble stands on `tip`, a point of its parent.
    void setAnchor(const QPoint& tip, int maximumWidth);

    struct Languages {
        QString source;  // identifiers or codes, which choose the faces of the two lines
        QString target;

        bool operator==(const Languages&) const = default;
    };

    // An empty source hides the bubble. A translation shows at once. A message waits for a moment, in case a
    // translation follows, so that quick lookups do not flash.
    void showPhrase(const QString& source, const QString& translation, const QString& message,
                    const Languages& languages = {});

protected:
    void paintEvent(QPaintEvent*) override;

private:
    struct Content {
        QString source;
        QString secondLine;
        bool translated = false;
        Languages languages;

        bool operator==(const Content&) const = default;
    };

    void showPending();
    void place();

    QLabel* sourcePhraseLabel_;
    QLabel* translatedPhraseLabel_;
    Content shown_;
    Content pending_;
    QTimer delay_;
    QPoint tip_;
    int maximumWidth_ = 0;
};

}  // namespace pg
