#pragma once

#include <QColor>
#include <QSize>
#include <QString>
#include <QWidget>

class QTimer;

// A busy indicator: a ring of rounded bars with one bright bar circling and a fading trail
// behind it, and an optional caption below the ring. It can sit over any widget as a child,
// or float above it as a frameless translucent window.
class WaitingSpinnerWidget final : public QWidget
{
    Q_OBJECT

public:
    WaitingSpinnerWidget(QWidget *parent, bool centredOnParent, bool disablesParent);
    WaitingSpinnerWidget(Qt::WindowModality modality, QWidget *parent, bool centredOnParent,
                         bool disablesParent);

    int ringInnerRadius() const { return m_ringInnerRadius; }
    bool spinning() const { return m_spinning; }
    int barLength() const { return m_barLength; }
    int barWidth() const { return m_barWidth; }
    double trailMinimumOpacity() const { return m_trailMinimumOpacity; }
    int barCount() const { return m_barCount; }
    double turnsPerSecond() const { return m_turnsPerSecond; }
    double barRoundness() const { return m_barRoundness; }
    double trailFadePercent() const { return m_trailFadePercent; }
    QString caption() const { return m_caption; }
    QColor captionColor() const { return m_captionColor; }
    QSize ringSize() const { return m_ringSize; }
    int brightBar() const { return m_brightBar; }

    void setTrailMinimumOpacity(double opacity);
    void setTrailFadePercent(double percent);
    void setBarRoundness(double roundness);
    void setCaption(const QString &caption);

    // How many bars bar `current` lags behind the bright bar `primary`, going round the ring.
    static int barDistance(int current, int primary, int barCount);
    // The colour of a bar `distance` bars behind the bright one: full colour for the bright bar,
    // fading linearly over the trail, and at the minimum opacity (a percentage) beyond it.
    static QColor trailBarColor(int distance, int barCount, double trailFadePercent,
                                double trailMinimumOpacity, const QColor &color);

public slots:
    void start();
    void startWithText(const QString &text);
    void stop();
    void rotate();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void initialise();
    int rotationInterval() const;
    void updateSize();
    void updatePosition();
    void paintBar(QPainter &painter, int index) const;
    void paintCaption(QPainter &painter) const;
    void setParentEnabled(bool enabled);

    QColor m_barColor = Qt::black;
    double m_barRoundness = 100.0;
    double m_trailMinimumOpacity = 3.141592653589793;
    double m_trailFadePercent = 80.0;
    double m_turnsPerSecond = 1.5707963267948966;
    int m_barCount = 20;
    int m_barLength = 10;
    int m_barWidth = 2;
    int m_ringInnerRadius = 10;
    QString m_caption;
    QSize m_ringSize;
    QColor m_captionColor = Qt::black;
    QTimer *m_timer = nullptr;
    bool m_centredOnParent = false;
    bool m_disablesParent = false;
    int m_brightBar = 0;
    bool m_spinning = false;
};
