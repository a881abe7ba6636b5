/*
 * Drives SliderWidget with simulated keys and mouse events and checks the model's value, the
 * changes reported and the picture drawn. Positions are not hard-coded from the widget's layout:
 * drawnSlider reads the scale's ends and the thumb from a picture, and placeOf and valueAt convert
 * between values and pixels from there. SliderFixture joins a model, a runner and a slider, and
 * records each change along with whether it happened inside the runner. The tests go from keys and
 * focus to presses on the rail, drags of the thumb, and drawing. Those that compare a dropped
 * thumb or the screen show the widget first.
 */
#include "conversion/slider_model.h"
#include "tests/common/key_names.h"
#include "tests/common/slider_picture.h"
#include "tests/ui/brief_modal.h"
#include "tests/ui/recording_runner.h"
#include "tests/ui/widget_pictures.h"
#include "ui/widgets/slider_widget.h"

#include <QLineEdit>
#include <QScreen>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace {

constexpr int railY = 21;    // a point on the rail, below the thumb's point
using sliderPicture::faceY;  // a point on the thumb's face

// The slider as the user sees it: its scale's ends and its thumb, read in its picture.
DrawnSlider drawnSlider(SliderWidget& slider)
{
    // A picture that cannot be read fails the test here but still yields a default DrawnSlider, so
    // the caller goes on without touching an empty optional.
    const std::optional<DrawnSlider> drawn = readSlider(slider);
    EXPECT_TRUE(drawn) << "no scale and thumb in the picture";
    return drawn.value_or(DrawnSlider{});
}

// A point on the thumb, where a press takes it.
QPoint onTheThumb(SliderWidget& slider)
{
    // Read from a new picture on each call, because the thumb moves with the value; a point kept
    // from before a change may miss it.
    return {drawnSlider(slider).thumb, faceY};
}

// Where the thumb's middle stands for v: at v's share of the way between the ends, to the nearest
// pixel.
int placeOf(const DrawnSlider& drawn, std::int64_t min, std::int64_t max, std::int64_t v)
{
    // The 64-bit parameters keep max - min from overflowing when the range is INT_MIN to INT_MAX.
    // max must be greater than min. With ends at 10 and 340, the value 3 of 0 to 100 gives 10 +
    // round(9.9) = 20.
    const long double share =
        static_cast<long double>(v - min) / static_cast<long double>(max - min);
    return drawn.lowEnd + int(std::llround(share * (drawn.highEnd - drawn.lowEnd)));
}

// The value a thumb whose middle is at x stands for: the nearest to x's share of the scale.
std::int32_t valueAt(const DrawnSlider& drawn, std::int64_t min, std::int64_t max, int x)
{
    // x is not clamped, so it must lie between the two ends. With 300 px between the ends of a 0
    // to 10 scale, a point 40 px from the low end gives round(1.33) = 1. Many pixels can share a
    // value, so placeOf does not always lead back to x.
    const long double share =
        static_cast<long double>(x - drawn.lowEnd) / (drawn.highEnd - drawn.lowEnd);
    return std::int32_t(min + std::llround(share * static_cast<long double>(max - min)));
}

// A model/widget pair as the main window builds it, with every change recorded.
struct SliderFixture {
    // The step is fixed at 1; a test that needs another step builds its own model.
    SliderFixture(std::int32_t min, std::int32_t max, std::int32_t value, int width)
        : model(min, max, 1, value),
          slider(&model, &runner)
    {
        // Set after the model has its starting value, so that value is not recorded. The lambda
        // holds this, so a fixture must stay where it was built and not be copied or moved.
        model.onChange = [this] {
            values.push_back(model.value());
            // The depth is above zero while the runner is executing a handler, so the flag tells
            // whether the change came about through it. It is kept in step with values, one entry
            // for each change.
            insideRunner.push_back(runner.depth > 0);
        };
        slider.resize(width, 40);
    }

    int changes() const { return int(values.size()); }
    // Found by type, so this relies on the slider having the repeat timer as its child.
    QTimer* repeatTimer() { return slider.findChild<QTimer*>(); }
    // Sends the timeout without waiting for the interval, and does so even if the timer has
    // stopped. The signal is private to QTimer, hence the call by name.
    void fireRepeat() { QMetaObject::invokeMethod(repeatTimer(), "timeout"); }

    // The slider is given pointers to the model and the runner; declared before it, they are built
    // first and destroyed last.
    SliderModel model;
    RecordingRunner runner;
    SliderWidget slider;
    std::vector<std::int32_t> values;
    std::vector<bool> insideRunner;
};

// Pixel columns of one row of the picture that have the given colour.
std::vector<int> columnsOf(const QImage& image, int y, QColor colour)
{
    // Only an exact colour match counts, so a blended pixel is left out. The columns come out in
    // ascending order, which the callers rely on when they compare neighbours or take the first
    // and last.
    std::vector<int> xs;
    for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y) == colour)
            xs.push_back(x);
    return xs;
}

// The number of changes is held apart from the expected value, because a key that leaves the value
// alone must also cause no recompute: Right at 100 expects 100 and 0 changes.
struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    std::int32_t start;
    std::int32_t expected;
    int changes;
};

// GoogleTest finds this overload by the argument's type and uses it to describe a failing case in
// words.
void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << keyName(c.modifiers | Qt::Key(c.key)) << " in 0..100 from " << c.start << " -> "
        << c.expected << ", " << c.changes << (c.changes == 1 ? " change" : " changes");
}

class SliderKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SliderKeys, ActOnlyWithoutModifierAndRecomputeOnlyOnChange)
{
    const KeyCase& c = GetParam();
    SliderFixture f(0, 100, c.start, 353);
    QTest::keyClick(&f.slider, Qt::Key(c.key), c.modifiers);
    EXPECT_EQ(f.model.value(), c.expected);
    EXPECT_EQ(f.changes(), c.changes);
    // For a case with no change the list is empty and the loop checks nothing; the count above has
    // already covered it.
    for (bool inside : f.insideRunner)
        EXPECT_TRUE(inside) << "value changed outside the handler runner";
}

// The keypad flag does not count as a modifier, so keypad arrows and Home act as the plain keys
// do. Shift, Ctrl and Alt each stop the action, and Up, Down, Page Up and Page Down leave the
// value at 50 even on their own.
INSTANTIATE_TEST_SUITE_P(
    Table, SliderKeys,
    ::testing::Values(KeyCase{"RightSteps", Qt::Key_Right, Qt::NoModifier, 50, 51, 1},
                      KeyCase{"RightAtMax", Qt::Key_Right, Qt::NoModifier, 100, 100, 0},
                      KeyCase{"LeftSteps", Qt::Key_Left, Qt::NoModifier, 50, 49, 1},
                      KeyCase{"LeftAtMin", Qt::Key_Left, Qt::NoModifier, 0, 0, 0},
                      KeyCase{"HomeGoesToMin", Qt::Key_Home, Qt::NoModifier, 50, 0, 1},
                      KeyCase{"HomeAtMin", Qt::Key_Home, Qt::NoModifier, 0, 0, 0},
                      KeyCase{"EndGoesToMax", Qt::Key_End, Qt::NoModifier, 50, 100, 1},
                      KeyCase{"KeypadRightSteps", Qt::Key_Right, Qt::KeypadModifier, 50, 51, 1},
                      KeyCase{"KeypadHome", Qt::Key_Home, Qt::KeypadModifier, 50, 0, 1},
                      KeyCase{"ShiftRight", Qt::Key_Right, Qt::ShiftModifier, 50, 50, 0},
                      KeyCase{"CtrlLeft", Qt::Key_Left, Qt::ControlModifier, 50, 50, 0},
                      KeyCase{"AltEnd", Qt::Key_End, Qt::AltModifier, 50, 50, 0},
                      KeyCase{"ShiftHome", Qt::Key_Home, Qt::ShiftModifier, 50, 50, 0},
                      KeyCase{"Up", Qt::Key_Up, Qt::NoModifier, 50, 50, 0},
                      KeyCase{"Down", Qt::Key_Down, Qt::NoModifier, 50, 50, 0},
                      KeyCase{"PageUp", Qt::Key_PageUp, Qt::NoModifier, 50, 50, 0},
                      KeyCase{"PageDown", Qt::Key_PageDown, Qt::NoModifier, 50, 50, 0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(SliderKeys, ValueOutsideRangeFromFileIsBroughtBackByAStep)
{
    // The model keeps 500 although its range ends at 100. The first step to the right therefore
    // lowers the value to 100, and this counts as one change.
    SliderFixture f(0, 100, 500, 353);
    QTest::keyClick(&f.slider, Qt::Key_Right);
    EXPECT_EQ(f.model.value(), 100);
    EXPECT_EQ(f.changes(), 1);
}

TEST(SliderKeys, ErrorOfTheRecomputeIsHandedToTheRunner)
{
    SliderFixture f(0, 100, 50, 353);
    // This replaces the fixture's recorder, so values stays empty here. The value is 51
    // afterwards: the step is kept although the recompute threw, and the exception ends in the
    // runner instead of leaving through Qt's event handling.
    f.model.onChange = [] { throw ProgramError(QStringLiteral("Débordement flottant")); };
    QTest::keyClick(&f.slider, Qt::Key_Right);
    EXPECT_EQ(f.model.value(), 51);
    EXPECT_EQ(f.runner.errors, QStringList{QStringLiteral("Débordement flottant")});
}

// Records the keys that the slider leaves to its window.
class KeyRecorder : public QWidget {
public:
    QList<QKeyCombination> seen;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // QTest::keyClick also sends a press of the modifier key itself, which would otherwise be
        // recorded ahead of the key under test.
        const int key = e->key();
        if (key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt)
            seen << e->keyCombination();
    }
};

TEST(SliderKeys, ArrowsAreClaimedButModifiedKeysReachTheWindow)
{
    KeyRecorder window;
    SliderModel model(0, 100, 1, 50);
    RecordingRunner runner;
    // The window is the slider's parent because Qt passes a key event that a widget ignores on to
    // its parent. Being declared later, the slider is destroyed first and takes itself off the
    // window's list of children.
    SliderWidget slider(&model, &runner, &window);

    // Up and Down are claimed too, although they do not change the value; left to the window, they
    // would appear in seen.
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right})
        QTest::keyClick(&slider, key);
    EXPECT_TRUE(window.seen.isEmpty());

    QTest::keyClick(&slider, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&slider, Qt::Key_Up, Qt::ControlModifier);
    QTest::keyClick(&slider, Qt::Key_PageUp);
    const QList<QKeyCombination> expected{QKeyCombination(Qt::ShiftModifier, Qt::Key_Right),
                                          QKeyCombination(Qt::ControlModifier, Qt::Key_Up),
                                          QKeyCombination(Qt::Key_PageUp)};
    EXPECT_EQ(window.seen, expected);
}

class SliderInWindow : public ::testing::Test {
protected:
    // The window must be active before setFocus has its full effect, and a failed wait stops the
    // test here. The sliders and the edit are children of the window and are deleted with it,
    // before the models and the runner declared ahead of it.
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        // The order of creation is also the default Tab order: first, second, edit.
        first = new SliderWidget(&model1, &runner, &window);
        second = new SliderWidget(&model2, &runner, &window);
        edit = new QLineEdit(&window);
        for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(second),
                           static_cast<QWidget*>(edit)})
            layout->addWidget(w);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        first->setFocus();
    }

    SliderModel model1{0, 100, 1, 50};
    SliderModel model2{0, 99, 1, 0};
    RecordingRunner runner;
    QWidget window;
    SliderWidget* first = nullptr;
    SliderWidget* second = nullptr;
    QLineEdit* edit = nullptr;
};

TEST_F(SliderInWindow, FocusStaysOnArrowsAndMovesOnTab)
{
    // Each key goes to whichever widget has the focus at that moment, as a real key would, so a
    // focus that strayed would show at once.
    for (Qt::Key key :
         {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Down, Qt::Key_Up}) {
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_EQ(QApplication::focusWidget(), first);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), second);
}

TEST_F(SliderInWindow, OwnKeysBeatWindowShortcutsButModifiedOnesReachThem)
{
    // Qt offers a key to the focused widget before it triggers a shortcut. The slider has to
    // accept plain Right at that point to keep it, and let Ctrl+Right pass.
    QShortcut plain(QKeySequence(Qt::Key_Right), &window);
    QShortcut modified(QKeySequence(Qt::CTRL | Qt::Key_Right), &window);
    QSignalSpy plainSpy(&plain, &QShortcut::activated);
    QSignalSpy modifiedSpy(&modified, &QShortcut::activated);

    QTest::keyClick(first, Qt::Key_Right);
    EXPECT_EQ(model1.value(), 51);
    EXPECT_EQ(plainSpy.count(), 0);

    QTest::keyClick(first, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(model1.value(), 51);
    EXPECT_EQ(modifiedSpy.count(), 1);
}

TEST_F(SliderInWindow, DottedFocusRectangleOnlyWhileFocused)
{
    // Red stands out from the rest of the picture, so exact matches find the line. The children
    // inherit the palette of the window, and row 2 crosses the top line of the focus rectangle.
    QPalette palette = window.palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    window.setPalette(palette);
    EXPECT_FALSE(columnsOf(first->grab().toImage(), 2, Qt::red).empty());
    EXPECT_TRUE(columnsOf(second->grab().toImage(), 2, Qt::red).empty());
    // Dotted: never two neighbouring pixels of the line.
    const std::vector<int> dots = columnsOf(first->grab().toImage(), 2, Qt::red);
    // A distance of at least 2 between columns leaves at least one other pixel between two dots.
    for (std::size_t i = 1; i < dots.size(); ++i)
        EXPECT_GE(dots[i] - dots[i - 1], 2);
}

TEST_F(SliderInWindow, RailPressTakesFocusThumbPressWithAnyButtonToo)
{
    // The second slider stands at 0, so its high end is rail, well away from the thumb.
    const QPoint farRight(drawnSlider(*second).highEnd, railY);
    QTest::mouseClick(second, Qt::RightButton, {}, farRight);
    EXPECT_EQ(QApplication::focusWidget(), first) << "right button on the rail does nothing";

    // The click moves the value one step, from 0 to 1, and not to the place pressed.
    QTest::mouseClick(second, Qt::LeftButton, {}, farRight);
    EXPECT_EQ(QApplication::focusWidget(), second);
    EXPECT_EQ(model2.value(), 1);

    // On the thumb the right button does give the focus, but the value stays at 50.
    QTest::mouseClick(first, Qt::RightButton, {}, onTheThumb(*first));
    EXPECT_EQ(QApplication::focusWidget(), first);
    EXPECT_EQ(model1.value(), 50);
}

TEST(SliderRail, PressStepsAtOnceThenRepeatsUntilTheThumbReachesThePointer)
{
    SliderFixture f(0, 100, 0, 353);
    // The pointer is placed where 3 would stand. After the press the thumb is at 1, two values
    // short; at 2 it is less than 4 px away, which is within the 5 px the thumb extends on each
    // side of its middle. The repeat therefore ends at 2 and does not go on to 3.
    const int pointer = placeOf(drawnSlider(f.slider), 0, 100, 3);
    QTest::mousePress(&f.slider, Qt::LeftButton, {}, QPoint(pointer, railY));
    EXPECT_EQ(f.model.value(), 1);
    ASSERT_TRUE(f.repeatTimer()->isActive());
    // The wait before the first repeat. The test does not sit through it but fires the timeout
    // itself.
    EXPECT_EQ(f.repeatTimer()->interval(), 400);

    f.fireRepeat();
    EXPECT_EQ(f.model.value(), 2);
    // The thumb (11 px wide) now covers the pointer.
    EXPECT_FALSE(f.repeatTimer()->isActive());
    QTest::mouseRelease(&f.slider, Qt::LeftButton, {}, QPoint(pointer, railY));
    EXPECT_EQ(f.values, (std::vector<std::int32_t>{1, 2}));
}

TEST(SliderRail, PressLeftOfTheThumbStepsBackward)
{
    SliderFixture f(0, 100, 50, 353);
    const QPoint farLeft(drawnSlider(f.slider).lowEnd, railY);
    // The press itself gives 49 and the fired timeout 48. The thumb is still far from the pointer
    // then, so it is the release that stops the timer.
    QTest::mousePress(&f.slider, Qt::LeftButton, {}, farLeft);
    f.fireRepeat();
    QTest::mouseRelease(&f.slider, Qt::LeftButton, {}, farLeft);
    EXPECT_EQ(f.values, (std::vector<std::int32_t>{49, 48}));
    EXPECT_FALSE(f.repeatTimer()->isActive());
}

TEST(SliderRail, PointerMovedBackOverTheThumbStopsTheRepeat)
{
    SliderFixture f(0, 100, 50, 353);
    const DrawnSlider drawn = drawnSlider(f.slider);
    QTest::mousePress(&f.slider, Qt::LeftButton, {}, QPoint(drawn.highEnd, railY));
    // The pointer goes to the place of 40, on the other side of the thumb, which the press has
    // moved to 51. The next timeout must neither step further right nor turn back; it ends the
    // repeat.
    QTest::mouseMove(&f.slider, QPoint(placeOf(drawn, 0, 100, 40), railY));
    f.fireRepeat();
    EXPECT_EQ(f.values, (std::vector<std::int32_t>{51}));
    EXPECT_FALSE(f.repeatTimer()->isActive());
}

TEST(SliderRail, HeldPressRepeatsOnItsOwn)
{
    SliderFixture f(0, 100, 0, 353);
    const QPoint farRight(drawnSlider(f.slider).highEnd, railY);
    QTest::mousePress(&f.slider, Qt::LeftButton, {}, farRight);
    // Here the real timer runs: the press gives 1, and two timeouts are needed to reach 3 within
    // the five seconds allowed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.model.value() >= 3; }, 5000))
        << "stopped at " << f.model.value();
    QTest::mouseRelease(&f.slider, Qt::LeftButton, {}, farRight);
    EXPECT_FALSE(f.repeatTimer()->isActive());
    const auto reached = f.model.value();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.model.value(), reached);
    // Starting from 0 with steps of 1, the value reached equals the number of changes, so no step
    // was skipped or reported twice.
    EXPECT_EQ(f.changes(), reached);
}

TEST(SliderRail, DoubleClickStepsOnce)
{
    SliderFixture f(0, 100, 0, 353);
    const QPoint farRight(drawnSlider(f.slider).highEnd, railY);
    QTest::mousePress(&f.slider, Qt::LeftButton, {}, farRight);
    QTest::mouseRelease(&f.slider, Qt::LeftButton, {}, farRight);
    // To a widget, the second press of a double click arrives as a double-click event, so it is
    // sent as such. It must not step again, and must not start the repeat.
    QTest::mouseDClick(&f.slider, Qt::LeftButton, {}, farRight);
    QTest::mouseRelease(&f.slider, Qt::LeftButton, {}, farRight);
    EXPECT_EQ(f.values, (std::vector<std::int32_t>{1}));
    EXPECT_FALSE(f.repeatTimer()->isActive());
}

TEST(SliderRail, OtherButtonsDoNothing)
{
    SliderFixture f(0, 100, 0, 353);
    const QPoint farRight(drawnSlider(f.slider).highEnd, railY);
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton})
        QTest::mouseClick(&f.slider, button, {}, farRight);
    EXPECT_EQ(f.changes(), 0);
}

TEST(SliderRail, ErrorBoxDuringTheRepeatEndsThePress)
{
    // The box swallows the release; without ending the press the stepping would go on after it.
    SliderFixture f(0, 100, 0, 353);
    f.slider.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.slider));
    f.model.onChange = [] { throw ProgramError(QStringLiteral("Débordement flottant")); };
    f.runner.onError = briefModal;
    // No release is sent, as if the box had taken it, so the timer can only have been stopped by
    // the error.
    QTest::mousePress(&f.slider, Qt::LeftButton, {}, QPoint(drawnSlider(f.slider).highEnd, railY));
    EXPECT_EQ(f.runner.errors.size(), 1);
    EXPECT_FALSE(f.repeatTimer()->isActive());
}

TEST(SliderDrag, HundredthsFromZeroToNinetyNineReportEveryValueOnce)
{
    // At this width, moves of one pixel can meet each value: if 120 px lay between the ends, a
    // pixel would be worth 99 / 120 = 0.825. Two pixels that round to the same value must give one
    // change.
    SliderFixture f(0, 99, 0, 140);
    f.slider.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.slider));
    const DrawnSlider before = drawnSlider(f.slider);
    const QPoint grab(before.thumb, faceY);
    QTest::mousePress(&f.slider, Qt::LeftButton, {}, grab);
    // The last 20 moves lie beyond the high end and must not report 99 again.
    for (int x = grab.x() + 1; x <= before.highEnd + 20; ++x)
        QTest::mouseMove(&f.slider, QPoint(x, grab.y()));
    QTest::mouseRelease(&f.slider, Qt::LeftButton, {}, QPoint(before.highEnd + 20, grab.y()));

    std::vector<std::int32_t> expected;
    for (int v = 1; v <= 99; ++v)
        expected.push_back(v);
    EXPECT_EQ(f.values, expected);
    EXPECT_EQ(f.model.value(), 99);
    EXPECT_EQ(drawnSlider(f.slider).thumb, before.highEnd);
    for (bool inside : f.insideRunner)
        EXPECT_TRUE(inside);
}

TEST(SliderDrag, ThumbStaysWhereDroppedAndValueIsNotSnapped)
{
    // A step of 7, where the fixture has 1, so that a value snapped to the step would differ from
    // the one dropped.
    SliderModel model(0, 99, 7, 0);
    RecordingRunner runner;
    SliderWidget slider(&model, &runner);
    slider.resize(353, 40);
    // Shown: a hidden widget's picture is taken after a resize of its own, which lets the thumb go.
    slider.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&slider));
    const DrawnSlider before = drawnSlider(slider);
    // A pixel whose rounded value is off the step and sits at another pixel, so a snap would show.
    int drop = before.lowEnd + 1;
    // Passes over pixels where a snap would not show. With 330 px between the ends, 1 px gives 0,
    // a multiple of 7; 2 px gives round(0.6) = 1, whose own place is 3 px, so the search stops
    // there.
    while (placeOf(before, 0, 99, valueAt(before, 0, 99, drop)) == drop
           || valueAt(before, 0, 99, drop) % 7 == 0)
        ++drop;
    ASSERT_LT(drop, before.highEnd);

    const QPoint grab(before.thumb, faceY);
    QTest::mousePress(&slider, Qt::LeftButton, {}, grab);
    QTest::mouseMove(&slider, QPoint(drop, grab.y()));
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(drop, grab.y()));
    EXPECT_EQ(model.value(), valueAt(before, 0, 99, drop));
    EXPECT_EQ(drawnSlider(slider).thumb, drop);

    // A key ends the hold of the dropped position: the thumb is drawn from the value again and
    // goes to the low end.
    QTest::keyClick(&slider, Qt::Key_Home);
    EXPECT_EQ(drawnSlider(slider).thumb, before.lowEnd);
}

TEST(SliderDrag, ExtremeRangeReachesBothEndsExactly)
{
    // The width of this range does not fit in 32 bits, so arithmetic done in int would overflow.
    SliderFixture f(INT_MIN, INT_MAX, 0, 353);
    const DrawnSlider before = drawnSlider(f.slider);
    // Zero lies almost exactly halfway; the tolerance of 1 px covers the integer division and the
    // rounding.
    EXPECT_NEAR(before.thumb, (before.lowEnd + before.highEnd) / 2, 1);

    const QPoint grab(before.thumb, faceY);
    QTest::mousePress(&f.slider, Qt::LeftButton, {}, grab);
    // Far outside the 353 px widget, so the value has to be limited to the end and match it
    // exactly.
    QTest::mouseMove(&f.slider, QPoint(1000, grab.y()));
    EXPECT_EQ(f.model.value(), INT_MAX);
    QTest::mouseMove(&f.slider, QPoint(-1000, grab.y()));
    EXPECT_EQ(f.model.value(), INT_MIN);
    QTest::mouseRelease(&f.slider, Qt::LeftButton, {}, QPoint(-1000, grab.y()));
    EXPECT_EQ(f.changes(), 2);
}

// The grab runs from -5 to 5 in the cases below, the reach of an 11 px thumb on both sides of its
// middle.
struct DragCase {
    std::int32_t min;
    std::int32_t max;
    int width;
    int grab;  // where the thumb is taken, from its middle
};

void PrintTo(const DragCase& c, std::ostream* os)
{
    *os << c.min << ".." << c.max << " on " << c.width << " px, taken " << c.grab
        << " px from the thumb's middle";
}

class ThumbDrag : public ::testing::TestWithParam<DragCase> {};

// Taken anywhere on it, the thumb keeps that spot under the pointer, and its middle stands for the
// value in proportion to where it lies between the two ends, rounded to the nearest: every pixel of
// the rail is visited, so every value is met on both sides of its halves.
TEST_P(ThumbDrag, TheValueIsTheNearestToWhereTheThumbIsHeld)
{
    const DragCase& c = GetParam();
    SliderFixture f(c.min, c.max, c.min, c.width);
    // Shown, as in the window: a hidden widget's picture is taken after a resize of its own.
    f.slider.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.slider));
    const DrawnSlider before = drawnSlider(f.slider);
    // The press below is aimed at the low end plus the grab, so it takes the thumb only if the
    // thumb stands there.
    ASSERT_EQ(before.thumb, before.lowEnd);
    const int low = before.lowEnd;
    const int high = before.highEnd;
    const auto nearest = [&](int middle) { return valueAt(before, c.min, c.max, middle); };
    constexpr int y = 9;
    QTest::mousePress(&f.slider, Qt::LeftButton, {}, QPoint(low + c.grab, y));
    for (int middle = low; middle <= high; ++middle) {
        // The pointer stays c.grab away from the middle throughout. With -5 it is 5 px to the
        // left, and a value worked out from the pointer instead of the middle would be too low.
        QTest::mouseMove(&f.slider, QPoint(middle + c.grab, y));
        ASSERT_EQ(f.model.value(), nearest(middle)) << "thumb's middle at " << middle;
        // The value is checked at each pixel, the picture only at columns that are multiples of
        // 16.
        if (middle % 16 == 0) {
            ASSERT_EQ(drawnSlider(f.slider).thumb, middle);
        }
    }
    // Dropped between two values' places, the thumb stays under the pointer.
    const int drop = low + (high - low) / 3;
    QTest::mouseMove(&f.slider, QPoint(drop + c.grab, y));
    QTest::mouseRelease(&f.slider, Qt::LeftButton, {}, QPoint(drop + c.grab, y));
    EXPECT_EQ(f.model.value(), nearest(drop));
    EXPECT_EQ(drawnSlider(f.slider).thumb, drop);
    // The release has not added a different value after the last move.
    EXPECT_EQ(f.values.back(), nearest(drop));
}

TEST_P(ThumbDrag, BeyondEitherEndTheThumbStopsThere)
{
    const DragCase& c = GetParam();
    SliderFixture f(c.min, c.max, c.min, c.width);
    f.slider.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.slider));
    const DrawnSlider before = drawnSlider(f.slider);
    constexpr int y = 9;
    QTest::mousePress(&f.slider, Qt::LeftButton, {}, QPoint(before.lowEnd + c.grab, y));
    // One pixel past the end is enough to need the limit, and c.grab is added so that it is the
    // thumb's middle that goes past.
    QTest::mouseMove(&f.slider, QPoint(before.highEnd + c.grab + 1, y));
    EXPECT_EQ(f.model.value(), c.max);
    EXPECT_EQ(drawnSlider(f.slider).thumb, before.highEnd);
    QTest::mouseMove(&f.slider, QPoint(before.lowEnd + c.grab - 1, y));
    EXPECT_EQ(f.model.value(), c.min);
    EXPECT_EQ(drawnSlider(f.slider).thumb, before.lowEnd);
    QTest::mouseRelease(&f.slider, Qt::LeftButton, {}, QPoint(before.lowEnd + c.grab - 1, y));
    // The drag starts at c.min, which is not a change, so only the jump to the maximum and the
    // return are listed.
    EXPECT_EQ(f.values, (std::vector<std::int32_t>{c.max, c.min}));
}

// A few values a pixel (the hundredths), a value many pixels wide, several values a pixel (the
// second scale); taken at either edge of the thumb (11 pixels wide) or in its middle.
INSTANTIATE_TEST_SUITE_P(Scales, ThumbDrag,
                         ::testing::Values(DragCase{0, 99, 140, -5}, DragCase{0, 99, 140, 0},
                                           DragCase{0, 99, 140, 5}, DragCase{0, 10, 353, -5},
                                           DragCase{0, 10, 353, 3}, DragCase{0, 10, 353, 5},
                                           DragCase{101, 1000, 353, -4},
                                           DragCase{101, 1000, 353, 4}),
                         [](const auto& test) {
                             // Test names allow letters, digits and underscores but no minus sign,
                             // so a grab of -5 on 0 to 99 becomes 0to99_Left5. The width is not in
                             // the name, so two cases that differ only by width would clash.
                             const DragCase& c = test.param;
                             return std::to_string(c.min) + "to" + std::to_string(c.max) + "_"
                                    + (c.grab < 0   ? "Left" + std::to_string(-c.grab)
                                       : c.grab > 0 ? "Right" + std::to_string(c.grab)
                                                    : std::string("Middle"));
                         });

// After each arrow, the thumb's middle is at the pixel nearest its value's share of the rail.
TEST(SliderDrawing, ThumbOfEveryValueLiesAtItsShareOfTheRail)
{
    for (auto [min, max, width] : {std::tuple{0, 10, 353}, std::tuple{0, 99, 140},
                                   std::tuple{0, 100, 353}, std::tuple{-7, 3, 200}}) {
        SCOPED_TRACE(testing::Message() << min << ".." << max << " on " << width << " px");
        SliderFixture f(min, max, min, width);
        f.slider.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.slider));
        const DrawnSlider ends = drawnSlider(f.slider);
        for (std::int32_t v = min; v <= max; ++v) {
            // Measured from min, which matters for the range that starts below zero: in -7 to 3,
            // the value 0 has a share of 7 / 10.
            const long double share = static_cast<long double>(v - min) / (max - min);
            EXPECT_EQ(drawnSlider(f.slider).thumb,
                      ends.lowEnd + std::llround(share * (ends.highEnd - ends.lowEnd)))
                << "value " << v;
            // The press after the last value finds the slider at its maximum and changes nothing.
            QTest::keyClick(&f.slider, Qt::Key_Right);
        }
    }
}

TEST(SliderDrag, RightButtonOnTheThumbDoesNotDrag)
{
    SliderFixture f(0, 100, 50, 353);
    const QPoint grab = onTheThumb(f.slider);
    QTest::mousePress(&f.slider, Qt::RightButton, {}, grab);
    // With the left button these 40 px would be worth more than 11 values at this width, so a drag
    // could not go unnoticed.
    QTest::mouseMove(&f.slider, QPoint(grab.x() + 40, grab.y()));
    QTest::mouseRelease(&f.slider, Qt::RightButton, {}, QPoint(grab.x() + 40, grab.y()));
    EXPECT_EQ(f.changes(), 0);
}

TEST(SliderDrawing, TicksInTextColourLongerAtBothEndsAndAtLeastFourPixelsApart)
{
    for (auto [min, max, width] : {std::tuple{0, 100, 353}, std::tuple{0, 99, 140},
                                   std::tuple{INT_MIN, INT_MAX, 353}, std::tuple{101, 1000, 353}}) {
        SliderFixture f(min, max, min, width);
        QPalette palette = f.slider.palette();
        palette.setColor(QPalette::WindowText, Qt::red);
        f.slider.setPalette(palette);
        // Taken while the value is still min. The ticks are read from this one image, while the
        // thumb's places below come from new pictures.
        const QImage image = f.slider.grab().toImage();

        // Row 27 crosses all the ticks; row 32, further down, is reached only by the longer ones
        // at the two ends.
        const std::vector<int> ticks = columnsOf(image, 27, Qt::red);
        ASSERT_GE(ticks.size(), 2u);
        // The ends of the scale are where the thumb stands at the minimum and at the maximum.
        const int atMin = drawnSlider(f.slider).thumb;
        // Set on the model without a refresh, which is enough here because drawnSlider takes a new
        // picture.
        f.model.setValue(max);
        const int atMax = drawnSlider(f.slider).thumb;
        EXPECT_EQ(ticks.front(), atMin);
        EXPECT_EQ(ticks.back(), atMax);
        for (std::size_t i = 1; i < ticks.size(); ++i)
            EXPECT_GE(ticks[i] - ticks[i - 1], 4)
                << "ticks at " << ticks[i - 1] << " and " << ticks[i];

        const std::vector<int> longOnes = columnsOf(image, 32, Qt::red);
        EXPECT_EQ(longOnes, (std::vector<int>{atMin, atMax}));
        // Widened to 64 bits before subtracting, since INT_MAX - INT_MIN overflows int. The
        // condition leaves that range out of the count of ticks.
        if (std::int64_t{max} - min < 1000) {
            EXPECT_GT(ticks.size(), 10u) << "regular ticks between the ends";
        }
    }
}

TEST(SliderDrawing, ThumbLooksPressedWhileDragged)
{
    SliderFixture f(0, 100, 50, 353);
    const QPoint face = onTheThumb(f.slider);
    const QColor raised = f.slider.grab().toImage().pixelColor(face);
    QTest::mousePress(&f.slider, Qt::LeftButton, {}, face);
    // The pointer does not move between the three pictures, so the same spot of the thumb is
    // compared each time.
    EXPECT_NE(f.slider.grab().toImage().pixelColor(face), raised);
    QTest::mouseRelease(&f.slider, Qt::LeftButton, {}, face);
    EXPECT_EQ(f.slider.grab().toImage().pixelColor(face), raised);
}

// What the screen shows of a window, as its repaints so far left it.
QImage onScreen(QWidget& window)
{
    // Pending repaints have to run before the screen is read. The screen is grabbed, not the
    // widget, because QWidget::grab would draw it anew and hide anything a partial repaint left
    // behind.
    QCoreApplication::processEvents();
    return window.screen()
        ->grabWindow(window.winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

TEST(SliderDrawing, RepaintsOfTheMovingThumbLeaveTheSameScreenAsAFullDrawing)
{
    SliderFixture f(101, 1000, 101, 353);
    f.slider.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.slider));
    const DrawnSlider before = drawnSlider(f.slider);
    const int y = faceY;
    QTest::mousePress(&f.slider, Qt::LeftButton, {}, QPoint(before.thumb, y));
    // Forward one pixel at a time, a jump back, then beyond both ends.
    std::vector<int> moves;
    for (int x = before.lowEnd; x < before.lowEnd + 40; ++x)
        moves.push_back(x);
    // The widget is 353 px wide, so 400 and -50 lie outside it; the other moves are jumps that
    // leave the old and new thumb far apart.
    for (int x : {200, 120, 400, -50, 3})
        moves.push_back(x);
    for (int x : moves) {
        QTest::mouseMove(&f.slider, QPoint(x, y));
        // Compared after each move, so that a remnant is caught at the move that left it, before a
        // later repaint can cover it.
        ASSERT_EQ(onScreen(f.slider), drawnAfresh(f.slider)) << "after a move to " << x;
    }
    QTest::mouseRelease(&f.slider, Qt::LeftButton, {}, QPoint(3, y));
    EXPECT_EQ(onScreen(f.slider), drawnAfresh(f.slider)) << "after the release";

    QTest::keyClick(&f.slider, Qt::Key_End);
    EXPECT_EQ(onScreen(f.slider), drawnAfresh(f.slider)) << "after End";
    f.model.setValue(500);
    // A value set on the model does not repaint the widget, and here the screen itself is
    // compared, so refresh is needed.
    f.slider.refresh();
    EXPECT_EQ(onScreen(f.slider), drawnAfresh(f.slider)) << "after a change by the program";
    // The value stays at 500 but its share of the rail grows from 399 / 899 to 399 / 499, so the
    // thumb has to move although nothing but the scale changed.
    f.model.setMaxValue(600);
    f.slider.refresh();
    EXPECT_EQ(onScreen(f.slider), drawnAfresh(f.slider)) << "after a change of scale";
}

TEST(SliderDrawing, ThumbFollowsValueAndStaysOnTheRailForValuesOutsideTheRange)
{
    SliderFixture f(0, 100, 0, 353);
    const DrawnSlider atMin = drawnSlider(f.slider);
    EXPECT_EQ(atMin.thumb, atMin.lowEnd);
    f.model.setValue(100);
    EXPECT_EQ(drawnSlider(f.slider).thumb, atMin.highEnd);

    // The value 500 is above 100 and the -5 below is under 10; in both cases the thumb is drawn at
    // the nearer end of the scale.
    SliderFixture above(0, 100, 500, 353);
    const DrawnSlider high = drawnSlider(above.slider);
    EXPECT_EQ(high.thumb, high.highEnd);
    SliderFixture below(10, 100, -5, 353);
    const DrawnSlider low = drawnSlider(below.slider);
    EXPECT_EQ(low.thumb, low.lowEnd);
}

}  // namespace
