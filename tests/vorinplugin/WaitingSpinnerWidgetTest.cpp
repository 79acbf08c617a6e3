/*
 * Tests WaitingSpinnerWidget, a ring of bars rotated by a child QTimer with an optional caption
 * below it. The static helpers trailBarColor and barDistance are checked against worked numbers.
 * start, stop and rotate are driven directly or through the timer to check which bar is brightest,
 * visibility, the parent's enabled state and placement over the parent. The last tests grab the
 * painted widget and locate the ring and caption by the columns that differ from the background.
 */
#include "WaitingSpinnerWidget.h"

#include "QtTestPrinters.h"

#include <QFontMetrics>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace {

// The default trail minimum opacity is a percentage; as an alpha it is that value divided by 100.
constexpr double defaultMinimumAlpha = 3.141592653589793 / 100.0;
constexpr int defaultBarCount = 20;

QTimer *rotationTimer(const WaitingSpinnerWidget &spinner)
{
    // The spinner's only QTimer child is taken to be the rotation timer.
    return spinner.findChild<QTimer *>();
}

// The columns, within the given rows, where the grabbed picture differs from its background,
// taken from the top left corner, which lies outside the ring.
std::optional<std::pair<int, int>> paintedColumns(const QImage &image, int firstRow, int endRow)
{
    // Pixel (0,0) stands for the background, which relies on the top-left corner lying outside
    // both the ring and the caption.
    const QRgb background = image.pixel(0, 0);
    std::optional<std::pair<int, int>> columns;
    // endRow is exclusive; every differing pixel widens the range, so the result is the leftmost
    // and rightmost painted columns, or nullopt when nothing differs.
    for (int y = firstRow; y < endRow; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == background)
                continue;
            columns =
                columns ? std::make_pair(std::min(columns->first, x), std::max(columns->second, x))
                        : std::make_pair(x, x);
        }
    }
    return columns;
}

} // namespace

TEST(WaitingSpinnerWidget, startsHiddenAndIdleWithItsDefaults)
{
    QWidget parent;
    // The two booleans are centring over the parent and disabling the parent while spinning, as
    // the later tests show.
    const WaitingSpinnerWidget spinner(&parent, true, true);

    EXPECT_TRUE(spinner.isHidden());
    EXPECT_FALSE(spinner.spinning());
    EXPECT_EQ(spinner.barCount(), defaultBarCount);
    EXPECT_EQ(spinner.barLength(), 10);
    EXPECT_EQ(spinner.barWidth(), 2);
    EXPECT_EQ(spinner.ringInnerRadius(), 10);
    EXPECT_DOUBLE_EQ(spinner.barRoundness(), 100.0);
    EXPECT_DOUBLE_EQ(spinner.trailMinimumOpacity(), 3.141592653589793);
    EXPECT_DOUBLE_EQ(spinner.trailFadePercent(), 80.0);
    EXPECT_DOUBLE_EQ(spinner.turnsPerSecond(), 1.5707963267948966);
    EXPECT_TRUE(spinner.caption().isEmpty());
    EXPECT_EQ(spinner.captionColor(), QColor(Qt::black));
    // The ring is 40 by 40, and without a caption the widget is fixed to exactly that size.
    EXPECT_EQ(spinner.ringSize(), QSize(40, 40));
    EXPECT_EQ(spinner.minimumSize(), QSize(40, 40));
    EXPECT_EQ(spinner.maximumSize(), QSize(40, 40));
    EXPECT_EQ(rotationTimer(spinner)->interval(), 31);
    EXPECT_FALSE(rotationTimer(spinner)->isActive());
}

TEST(WaitingSpinnerWidget, windowSpinnerIsAFramelessTranslucentDialogWithTheGivenModality)
{
    QWidget parent;
    // The overload taking a Qt::WindowModality makes a top-level dialog window over the parent
    // instead of a child widget.
    const WaitingSpinnerWidget spinner(Qt::ApplicationModal, &parent, true, false);

    EXPECT_TRUE(spinner.isWindow());
    EXPECT_EQ(spinner.windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_TRUE(spinner.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(spinner.windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(spinner.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_TRUE(spinner.isHidden());
}

TEST(WaitingSpinnerWidget, trailFadesOverSixteenBarsThenStaysAtTheMinimumOpacity)
{
    const QColor black(Qt::black);
    auto alphaAt = [&black](int distance) {
        return WaitingSpinnerWidget::trailBarColor(distance, defaultBarCount, 80.0,
                                                   3.141592653589793, black)
            .alphaF();
    };

    // The bright bar itself, at distance 0, keeps the colour's full alpha.
    EXPECT_DOUBLE_EQ(alphaAt(0), 1.0);
    // Fading over 80 percent of 20 bars covers 16 bars split into 17 steps, so bar 16 stays one
    // step above the minimum and bar 17 onward sits at it; with the defaults each step is about
    // 0.057.
    const double step = (1.0 - defaultMinimumAlpha) / 17;
    for (int distance = 1; distance <= 16; ++distance) {
        EXPECT_NEAR(alphaAt(distance), 1.0 - distance * step, 1e-4) << distance;
        // Also checks that the drop from bar 16 to bar 17 is still a decrease.
        EXPECT_GT(alphaAt(distance), alphaAt(distance + 1)) << distance;
    }
    for (int distance = 17; distance < defaultBarCount; ++distance)
        EXPECT_NEAR(alphaAt(distance), defaultMinimumAlpha, 1e-4) << distance;
}

TEST(WaitingSpinnerWidget, trailKeepsTheBarColourAndClampsItsAlpha)
{
    const QColor red = QColor::fromRgbF(1.0, 0.0, 0.0, 0.5);

    // A minimum opacity of 3 percent gives 0.03, so distance 3 gives 0.5 - 3 * 0.47 / 17, about
    // 0.417, while the RGB stays red.
    const QColor faded = WaitingSpinnerWidget::trailBarColor(3, defaultBarCount, 80.0, 3.0, red);
    EXPECT_EQ(faded.rgb(), red.rgb());
    EXPECT_NEAR(faded.alphaF(), 0.5 - 3 * (0.5 - 0.03) / 17, 1e-4);

    // A minimum opacity above the colour's own makes the trail brighten; it must stay in range.
    const QColor overdriven =
        WaitingSpinnerWidget::trailBarColor(16, defaultBarCount, 80.0, 400.0, red);
    // At distance 16 the target 4.0 would give 0.5 + 16 * 3.5 / 17, about 3.79, which is clamped
    // to 1.0.
    EXPECT_DOUBLE_EQ(overdriven.alphaF(), 1.0);
}

TEST(WaitingSpinnerWidget, barDistanceCountsBackwardsRoundTheRing)
{
    struct Case
    {
        int current;
        int primary;
        int distance;
    };
    // Distance is (primary - current) mod barCount: 5 - 3 = 2, 3 - 5 + 20 = 18, 0 - 19 + 20 = 1.
    for (const Case &c : {Case{0, 0, 0}, Case{3, 5, 2}, Case{5, 3, 18}, Case{19, 0, 1}})
        EXPECT_EQ(WaitingSpinnerWidget::barDistance(c.current, c.primary, defaultBarCount),
                  c.distance)
            << c.current << " behind " << c.primary;
}

TEST(WaitingSpinnerWidget, barRoundnessIsClampedToAPercentage)
{
    WaitingSpinnerWidget spinner(nullptr, false, false);
    struct Case
    {
        double requested;
        double stored;
    };
    // Values above 100 or below 0 are clamped, and in-range ones are kept as given.
    for (const Case &c : {Case{150.0, 100.0}, Case{-5.0, 0.0}, Case{42.5, 42.5}}) {
        spinner.setBarRoundness(c.requested);
        EXPECT_DOUBLE_EQ(spinner.barRoundness(), c.stored) << c.requested;
    }
}

TEST(WaitingSpinnerWidget, startShowsAndSpinsAndStopHidesAndRewinds)
{
    QWidget parent;
    WaitingSpinnerWidget spinner(&parent, true, false);
    parent.show();

    spinner.start();
    EXPECT_TRUE(spinner.spinning());
    EXPECT_TRUE(spinner.isVisible());
    EXPECT_TRUE(rotationTimer(spinner)->isActive());
    // Once the event loop runs, the rotation timer must advance the bright bar on its own.
    EXPECT_TRUE(QTest::qWaitFor([&spinner] { return spinner.brightBar() != 0; }));

    spinner.stop();
    EXPECT_FALSE(spinner.spinning());
    EXPECT_FALSE(spinner.isVisible());
    EXPECT_FALSE(rotationTimer(spinner)->isActive());
    // Stopping a spinning spinner rewinds the bright bar to 0.
    EXPECT_EQ(spinner.brightBar(), 0);
}

TEST(WaitingSpinnerWidget, secondStartKeepsTheBrightBarAndStopOnAStoppedSpinnerOnlyHides)
{
    WaitingSpinnerWidget spinner(nullptr, false, false);
    spinner.start();
    // Stopping the timer leaves the two manual rotations as the only advances, so the bright bar
    // is at 2.
    rotationTimer(spinner)->stop();
    spinner.rotate();
    spinner.rotate();
    rotationTimer(spinner)->start();

    // Starting a spinner that is already spinning does not rewind the bright bar.
    spinner.start();
    EXPECT_EQ(spinner.brightBar(), 2);

    spinner.stop();
    // After the rewind to 0 this puts the bright bar at 1; the second stop, on a stopped spinner,
    // hides it but leaves the bar at 1.
    spinner.rotate();
    spinner.show();
    spinner.stop();
    EXPECT_TRUE(spinner.isHidden());
    EXPECT_EQ(spinner.brightBar(), 1);
}

TEST(WaitingSpinnerWidget, brightBarWrapsAfterTheLastBar)
{
    WaitingSpinnerWidget spinner(nullptr, false, false);

    // 19 rotations reach the last bar, index 19, and the next one wraps to 0.
    for (int i = 0; i < defaultBarCount - 1; ++i)
        spinner.rotate();
    EXPECT_EQ(spinner.brightBar(), defaultBarCount - 1);

    spinner.rotate();
    EXPECT_EQ(spinner.brightBar(), 0);
}

TEST(WaitingSpinnerWidget, disablesItsParentWhileSpinningOnlyWhenAskedTo)
{
    for (const bool disablesParent : {true, false}) {
        QWidget parent;
        WaitingSpinnerWidget spinner(&parent, true, disablesParent);

        spinner.start();
        // While spinning, the parent is disabled only when the third argument is true; after stop
        // it is enabled in both cases.
        EXPECT_EQ(parent.isEnabled(), !disablesParent) << disablesParent;

        spinner.stop();
        EXPECT_TRUE(parent.isEnabled()) << disablesParent;
    }
}

TEST(WaitingSpinnerWidget, centresItselfOverItsParentOnlyWhenAskedTo)
{
    for (const bool centred : {true, false}) {
        QWidget parent;
        parent.resize(301, 200);
        WaitingSpinnerWidget spinner(&parent, centred, false);
        spinner.move(7, 9);

        spinner.start();

        // Centring puts the 40 by 40 ring at ((301 - 40) / 2, (200 - 40) / 2), which is (130, 80)
        // with integer division; uncentred, the position set by move stays.
        EXPECT_EQ(spinner.pos(), centred ? QPoint(130, 80) : QPoint(7, 9)) << centred;
    }
}

TEST(WaitingSpinnerWidget, recentresWhenTheParentChangesSize)
{
    QWidget parent;
    parent.resize(200, 200);
    WaitingSpinnerWidget spinner(&parent, true, false);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    spinner.start();

    parent.resize(400, 100);
    // A repaint is enough to pick up the new parent size: ((400 - 40) / 2, (100 - 40) / 2) gives
    // (180, 30).
    spinner.repaint();

    EXPECT_EQ(spinner.pos(), QPoint(180, 30));
}

TEST(WaitingSpinnerWidget, windowSpinnerIsCentredOverItsParentOnTheScreen)
{
    QWidget parent;
    parent.setGeometry(300, 200, 400, 300);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    WaitingSpinnerWidget spinner(Qt::NonModal, &parent, true, false);

    spinner.start();

    // For a window spinner, the centring offset (180, 130) within the 400 by 300 parent is mapped
    // to global screen coordinates.
    EXPECT_EQ(spinner.pos(), parent.mapToGlobal(QPoint(180, 130)));
}

TEST(WaitingSpinnerWidget, captionWidensAndHeightensTheWidget)
{
    WaitingSpinnerWidget spinner(nullptr, false, false);
    const QFontMetrics metrics(spinner.font());
    const QString longCaption = QStringLiteral("Получение объектов строительства...");
    // Guards the premise that this caption is wider than the 40-pixel ring.
    ASSERT_GT(metrics.horizontalAdvance(longCaption), 40);
    // With a caption, the height is the ring's 40 plus the font's line height plus 10.
    const int captionedHeight = 40 + metrics.height() + 10;

    spinner.startWithText(longCaption);
    EXPECT_EQ(spinner.caption(), longCaption);
    // The width follows the caption's advance when the caption is wider than the ring; the ring
    // itself stays 40 by 40.
    EXPECT_EQ(spinner.size(), QSize(metrics.horizontalAdvance(longCaption), captionedHeight));
    EXPECT_EQ(spinner.ringSize(), QSize(40, 40));

    spinner.setCaption(QStringLiteral("."));
    // A caption narrower than the ring leaves the width at 40 but keeps the captioned height.
    EXPECT_EQ(spinner.size(), QSize(40, captionedHeight));

    spinner.setCaption({});
    // An empty caption returns the widget to the bare ring size.
    EXPECT_EQ(spinner.size(), QSize(40, 40));
}

TEST(WaitingSpinnerWidget, paintsTheRingAndKeepsItCentredAboveAWideCaption)
{
    QWidget parent;
    parent.resize(400, 300);
    WaitingSpinnerWidget spinner(&parent, true, false);
    spinner.startWithText(QStringLiteral("Загрузка нормативных каталогов..."));

    // grab renders the widget even though its parent is never shown.
    const QImage image = spinner.grab().toImage();
    ASSERT_EQ(image.size(), spinner.size());

    const auto ring = paintedColumns(image, 0, spinner.ringSize().height());
    ASSERT_TRUE(ring.has_value()) << "nothing painted in the ring";
    // The rounded midpoint of the painted columns, so columns 100 to 139 give 120; it must lie
    // within 2 pixels of the image centre for the ring to count as centred above the wider
    // caption.
    const int ringCentre = (ring->first + ring->second + 1) / 2;
    EXPECT_NEAR(ringCentre, image.width() / 2, 2);
    EXPECT_LE(ring->second - ring->first + 1, spinner.ringSize().width());

    const auto caption = paintedColumns(image, spinner.ringSize().height(), image.height());
    ASSERT_TRUE(caption.has_value()) << "nothing painted under the ring";
    // What is painted below the ring must be wider than the ring, so it is the caption and not
    // overflow from the ring.
    EXPECT_GT(caption->second - caption->first + 1, spinner.ringSize().width());
}
