// Where the candidate list stands: the placement rule, and the list beside the text cursor of the
// widget that takes the text.
#include "platform/ime/candidatepopup.h"
#include "tests/ime/imewidgettest.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QTest>

using imetest::ImeWidgetTest;
using imetest::RecordingTarget;
using imetest::typeScript;
using platform::ime::candidatePopupPosition;

namespace {

struct PlacementCase
{
    const char* name;
    QRect cursor;
    QSize popup;
    QRect available;
    QPoint position;
};

using PlacementTest = ::testing::TestWithParam<PlacementCase>;

TEST_P(PlacementTest, UnderTheCursorOrAboveAndInsideTheScreen)
{
    const PlacementCase& c = GetParam();
    EXPECT_EQ(candidatePopupPosition(c.cursor, c.popup, c.available), c.position);
}

const QRect kScreen(0, 0, 1280, 900);
const QRect kRightScreen(1280, 100, 1024, 768); // a second screen, beside and lower than the first

INSTANTIATE_TEST_SUITE_P(
    Cases, PlacementTest,
    ::testing::Values(
        PlacementCase{"Below", QRect(200, 300, 40, 40), QSize(100, 80), kScreen, QPoint(200, 343)},
        PlacementCase{"BelowWhenItJustFits", QRect(200, 777, 40, 40), QSize(100, 80), kScreen,
                      QPoint(200, 820)},
        PlacementCase{"AboveNearTheBottom", QRect(200, 778, 40, 40), QSize(100, 80), kScreen,
                      QPoint(200, 695)},
        PlacementCase{"AtTheRightEdge", QRect(1250, 300, 40, 40), QSize(100, 80), kScreen, QPoint(1180, 343)},
        PlacementCase{"AtTheBottomRightCorner", QRect(1250, 850, 40, 40), QSize(100, 80), kScreen,
                      QPoint(1180, 767)},
        PlacementCase{"AtTheLeftEdgeOfASecondScreen", QRect(1260, 300, 40, 40), QSize(100, 80), kRightScreen,
                      QPoint(1280, 343)},
        // Where it fits on neither side: on the roomier one, inside the screen.
        PlacementCase{"NoRoomEitherWayMoreAbove", QRect(10, 70, 40, 30), QSize(100, 80),
                      QRect(0, 0, 800, 160), QPoint(10, 0)},
        PlacementCase{"NoRoomEitherWayMoreBelow", QRect(10, 50, 40, 30), QSize(100, 80),
                      QRect(0, 0, 800, 160), QPoint(10, 80)},
        PlacementCase{"WiderThanTheScreenLeftFirst", QRect(10, 60, 40, 40), QSize(300, 80),
                      QRect(0, 0, 200, 600), QPoint(0, 103)}),
    [](const auto& info) { return std::string(info.param.name); });

// A target that says where its text cursor is.
class CursorTarget : public RecordingTarget
{
public:
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override
    {
        return query == Qt::ImCursorRectangle ? QVariant(cursor) : RecordingTarget::inputMethodQuery(query);
    }
    QRect cursor{20, 30, 10, 16};
};

TEST_F(ImeWidgetTest, TheListStandsUnderTheCursorOfTheWidgetTakingTheTextAndFollowsIt)
{
    CursorTarget target;
    target.setGeometry(50, 50, 400, 300);
    // The keys go to a child that takes no text itself: the target says where the text goes.
    auto* child = new QWidget(&target);
    child->setGeometry(200, 150, 100, 100);
    target.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&target));
    switchToIme();
    typeScript(child, "50");
    const platform::ime::CandidatePopup* popup = inputMethod->popup();
    ASSERT_TRUE(popup && popup->isVisible());
    const QRect cursor(target.mapToGlobal(target.cursor.topLeft()), target.cursor.size());
    EXPECT_EQ(popup->x(), cursor.x());
    EXPECT_GT(popup->y(), cursor.bottom());

    const QPoint before = popup->pos();
    target.cursor.translate(40, 20);
    QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
    EXPECT_EQ(popup->pos(), before + QPoint(40, 20));
}

} // namespace
