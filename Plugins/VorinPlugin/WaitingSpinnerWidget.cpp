/*
 * Draws a busy indicator as a ring of bars and animates it with a timer whose timeouts call
 * rotate, which moves the bright bar one step and schedules a repaint. paintEvent draws every bar
 * rotated into place and coloured by trailBarColor from its distance behind the bright bar, then
 * the caption. start and stop show or hide the widget, run or halt the timer and, when asked,
 * disable or re-enable the parent. updateSize fixes the size from ring and caption, and
 * updatePosition re-centres on the parent.
 */
#include "WaitingSpinnerWidget.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>

WaitingSpinnerWidget::WaitingSpinnerWidget(QWidget *parent, bool centredOnParent,
                                           bool disablesParent)
    : QWidget(parent)
    , m_timer(new QTimer(this))
    , m_centredOnParent(centredOnParent)
    , m_disablesParent(disablesParent)
{
    initialise();
}

// As a frameless dialog with a translucent background, only the painted bars and caption show over
// what lies below.
WaitingSpinnerWidget::WaitingSpinnerWidget(Qt::WindowModality modality, QWidget *parent,
                                           bool centredOnParent, bool disablesParent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_timer(new QTimer(this))
    , m_centredOnParent(centredOnParent)
    , m_disablesParent(disablesParent)
{
    setWindowModality(modality);
    setAttribute(Qt::WA_TranslucentBackground);
    initialise();
}

void WaitingSpinnerWidget::initialise()
{
    connect(m_timer, &QTimer::timeout, this, &WaitingSpinnerWidget::rotate);
    updateSize();
    m_timer->setInterval(rotationInterval());
    hide();
}

int WaitingSpinnerWidget::rotationInterval() const
{
    // Each tick moves the bright bar by one, so a turn takes barCount ticks: for example, 20 bars
    // at 1.5 turns per second give 1000 / 30, truncated to 33 ms.
    return static_cast<int>(1000 / (m_barCount * m_turnsPerSecond));
}

void WaitingSpinnerWidget::setTrailMinimumOpacity(double opacity)
{
    m_trailMinimumOpacity = opacity;
}

void WaitingSpinnerWidget::setTrailFadePercent(double percent)
{
    m_trailFadePercent = percent;
}

void WaitingSpinnerWidget::setBarRoundness(double roundness)
{
    m_barRoundness = std::clamp(roundness, 0.0, 100.0);
}

void WaitingSpinnerWidget::setCaption(const QString &caption)
{
    m_caption = caption;
    updateSize();
}

void WaitingSpinnerWidget::start()
{
    updatePosition();
    m_spinning = true;
    show();
    setParentEnabled(false);
    // A start while already running leaves the timer and the bright bar where they are.
    if (!m_timer->isActive()) {
        m_timer->start();
        m_brightBar = 0;
    }
}

void WaitingSpinnerWidget::startWithText(const QString &text)
{
    setCaption(text);
    start();
}

void WaitingSpinnerWidget::stop()
{
    m_spinning = false;
    hide();
    setParentEnabled(true);
    if (m_timer->isActive()) {
        m_timer->stop();
        m_brightBar = 0;
    }
}

void WaitingSpinnerWidget::rotate()
{
    ++m_brightBar;
    if (m_brightBar >= m_barCount)
        m_brightBar = 0;
    update();
}

void WaitingSpinnerWidget::setParentEnabled(bool enabled)
{
    if (parentWidget() && m_disablesParent)
        parentWidget()->setEnabled(enabled);
}

void WaitingSpinnerWidget::updateSize()
{
    const int size = (m_ringInnerRadius + m_barLength) * 2;
    m_ringSize = QSize(size, size);
    if (m_caption.isEmpty()) {
        setFixedSize(size, size);
        return;
    }
    const QFontMetrics metrics(font());
    setFixedWidth(std::max(size, metrics.horizontalAdvance(m_caption)));
    // With an inner radius of 10 and bars 10 long the ring is 40 square; one 16 px text line and a
    // quarter-ring gap of 10 make the widget 66 high.
    setFixedHeight(size + metrics.height() + size / 4);
}

void WaitingSpinnerWidget::updatePosition()
{
    QWidget *const parent = parentWidget();
    if (!m_centredOnParent || !parent)
        return;
    const QPoint centredInParent(parent->width() / 2 - width() / 2,
                                 parent->height() / 2 - height() / 2);
    // A window is placed in screen coordinates, a child in its parent's.
    move(isWindow() ? parent->mapToGlobal(centredInParent) : centredInParent);
}

int WaitingSpinnerWidget::barDistance(int current, int primary, int barCount)
{
    // Example with 20 bars and bar 3 bright: bar 2 is 1 behind, and bar 5 is 18 behind, wrapping
    // round the ring.
    const int distance = primary - current;
    return distance < 0 ? distance + barCount : distance;
}

QColor WaitingSpinnerWidget::trailBarColor(int distance, int barCount, double trailFadePercent,
                                           double trailMinimumOpacity, const QColor &color)
{
    if (distance == 0)
        return color;
    const double minAlpha = trailMinimumOpacity / 100.0;
    // The trail spans the given percentage of the other bars, rounded up: 19 other bars at 80
    // percent give 16.
    const int threshold = static_cast<int>(std::ceil((barCount - 1) * trailFadePercent / 100.0));
    QColor faded = color;
    if (distance > threshold) {
        faded.setAlphaF(minAlpha);
        return faded;
    }
    // Alpha falls linearly so that one step past the trail would reach the minimum: with full
    // colour, a 5 percent minimum and a 16-bar trail, each step removes 0.95 / 17, about 0.056.
    const double step = (color.alphaF() - minAlpha) / (threshold + 1);
    faded.setAlphaF(std::clamp(color.alphaF() - distance * step, 0.0, 1.0));
    return faded;
}

void WaitingSpinnerWidget::paintEvent(QPaintEvent *)
{
    updatePosition();
    QPainter painter(this);
    painter.fillRect(rect(), Qt::transparent);
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (m_brightBar >= m_barCount)
        m_brightBar = 0;
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < m_barCount; ++i)
        paintBar(painter, i);
    if (!m_caption.isEmpty())
        paintCaption(painter);
}

void WaitingSpinnerWidget::paintBar(QPainter &painter, int index) const
{
    painter.save();
    const int ringOuterRadius = m_ringInnerRadius + m_barLength;
    // Moves the origin to the ring's centre, shifted right when a wide caption makes the widget
    // wider than the ring.
    painter.translate(ringOuterRadius, ringOuterRadius);
    painter.translate((width() - m_ringSize.width()) / 2, 0);
    // Rotating and then stepping out by the inner radius puts each bar on its own ray, drawn
    // outward and centred across the ray by the negative half width.
    painter.rotate(360.0 * index / m_barCount);
    painter.translate(m_ringInnerRadius, 0);
    const int distance = barDistance(index, m_brightBar, m_barCount);
    painter.setBrush(
        trailBarColor(distance, m_barCount, m_trailFadePercent, m_trailMinimumOpacity, m_barColor));
    painter.drawRoundedRect(QRect(0, -m_barWidth / 2, m_barLength, m_barWidth), m_barRoundness,
                            m_barRoundness, Qt::RelativeSize);
    painter.restore();
}

void WaitingSpinnerWidget::paintCaption(QPainter &painter) const
{
    painter.setPen(m_captionColor);
    painter.drawText(QRect(0, m_ringSize.height(), width(), height() - m_ringSize.height()),
                     Qt::AlignHCenter | Qt::AlignBottom, m_caption);
}
