// The control's mouse on a real display, where an event that one element leaves unhandled goes on
// to the element beneath it: a click or a double click on the label, the icon or the control's
// own surface raises each event once, with X and Y in twips of the element under the mouse.
#include <Vintrel/ErrInput.h>

#include <plat/sound/fakes.h>
#include <plat/ui/label.h>
#include <plat/ui/units.h>
#include <plat/ui/user_control.h>

#include "real_display.h"
#include "test_fonts.h"
#include <QGuiApplication>
#include <QLabel>
#include <QStyleHints>
#include <QTest>
#include <QWidget>
#include <functional>

using namespace Vintrel;
using plat::Variant;

namespace {

constexpr int TwipsPerPixel = 15; // at 96 pixels per inch
constexpr int16_t PaddingTwips = 300;

class Mouse : public RealDisplayTest {
protected:
    void SetUp() override {
        RealDisplayTest::SetUp();
        if (IsSkipped()) return;
        plat::ui::setPixelsPerInch(96);
        form.resize(300, 120);
        site.font = QFont(testfonts::sans, 10);
        err = std::make_shared<ErrInput>();
        err->surface()->setParent(&form);
        err->surface()->move(40, 40);
        err->setSite(&site);
        err->initNew();
        // A gap between icon and label where only the surface lies.
        err->setIconPadding(PaddingTwips);
        QString text = QStringLiteral("Wrong");
        err->ShowThisErrInfo(text);
        sink = std::make_shared<plat::com::EventSink>();
        sink->onAny([this](const QString& event, std::vector<Variant>& args) {
            QString line = event;
            for (const Variant& a : args) line += u' ' + a.toString();
            if (event != QStringLiteral("MouseMove"))
                raised << line;
            else
                moves << line;
        });
        plat::com::connectEvents(err, sink);
        ASSERT_TRUE(realdisplay::showActive(&form));
    }
    void TearDown() override { plat::ui::setPixelsPerInch(0); }

    // Lets a click or double click arrive in full, and the next one count as a click of its own.
    void settle(qsizetype expected) {
        realdisplay::waitUntil([&] { return raised.size() >= expected; }, 5000);
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
    }

    QWidget form;
    plat::ui::SimpleSite site;
    plat::sound::FakeSound sound;
    std::shared_ptr<ErrInput> err;
    std::shared_ptr<plat::com::EventSink> sink;
    QStringList raised;
    QStringList moves;
};

// "MouseDown 1 0 X Y": an event with its Button, Shift (none), and X and Y in twips of pixel `at`.
QString mouse(const char* event, int button, QPoint at) {
    return QStringLiteral("%1 %2 0 %3 %4")
        .arg(QLatin1String(event))
        .arg(button)
        .arg(at.x() * TwipsPerPixel)
        .arg(at.y() * TwipsPerPixel);
}

} // namespace

TEST_F(Mouse, EachElementRaisesEachEventOnceInItsOwnCoordinates) {
    QWidget* label = err->label();
    QWidget* icon = err->icon();
    QWidget* surface = err->surface();
    const QPoint gap(icon->width() + 8, 3);
    ASSERT_LT(gap.x(), label->x()) << "only the surface lies between icon and label";
    const struct {
        const char* what;
        QWidget* element;
        QPoint at;
        int xButton; // as X numbers them: 1 left, 3 right
        int button;  // as the events do: 1 left, 2 right
        bool labelEnabled;
        QPoint reported; // in the coordinates of the element that reports
    } cases[] = {
        {"label", label, {6, 4}, 1, 1, true, {6, 4}},
        {"icon", icon, {5, 7}, 1, 1, true, {5, 7}},
        {"surface between icon and label", surface, gap, 1, 1, true, gap},
        {"label, right button", label, {6, 4}, 3, 2, true, {6, 4}},
        {"disabled label: the surface beneath it reports", label, {7, 5}, 1, 1, false, label->pos() + QPoint(7, 5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.element->rect().contains(c.at));
        err->setEnabled(c.labelEnabled ? plat::kTrue : plat::kFalse);

        realdisplay::moveTo(c.element, c.at);
        realdisplay::waitUntil([&] { return !moves.isEmpty(); }, 5000);
        EXPECT_EQ(moves.join(u'|').toStdString(), mouse("MouseMove", 0, c.reported).toStdString());
        moves.clear();

        realdisplay::click(c.element, c.at, c.xButton);
        settle(3);
        EXPECT_EQ(raised.join(u'|').toStdString(),
                  QStringList({mouse("MouseDown", c.button, c.reported), mouse("MouseUp", c.button, c.reported),
                               QStringLiteral("Click")})
                      .join(u'|')
                      .toStdString());
        raised.clear();

        // The second press of a double click is the double click alone; its release is no click.
        realdisplay::doubleClick(c.element, c.at, c.xButton);
        settle(5);
        EXPECT_EQ(
            raised.join(u'|').toStdString(),
            QStringList({mouse("MouseDown", c.button, c.reported), mouse("MouseUp", c.button, c.reported),
                         QStringLiteral("Click"), QStringLiteral("DblClick"), mouse("MouseUp", c.button, c.reported)})
                .join(u'|')
                .toStdString());
        raised.clear();
        moves.clear();
    }
}
