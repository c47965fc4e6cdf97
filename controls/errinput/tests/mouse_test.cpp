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

// "MouseDown 1 0 X Y" for the left button without shift keys at pixel `at` of the element.
QString mouse(const char* event, QPoint at) {
    return QStringLiteral("%1 1 0 %2 %3")
        .arg(QLatin1String(event))
        .arg(at.x() * TwipsPerPixel)
        .arg(at.y() * TwipsPerPixel);
}

} // namespace

TEST_F(Mouse, EachElementRaisesEachEventOnceInItsOwnCoordinates) {
    const struct {
        const char* what;
        std::function<QWidget*()> element;
        QPoint at;
    } cases[] = {
        {"label", [this] { return static_cast<QWidget*>(err->label()); }, {6, 4}},
        {"icon", [this] { return static_cast<QWidget*>(err->icon()); }, {5, 7}},
        {"surface between icon and label", [this] { return err->surface(); }, {err->icon()->width() + 8, 3}},
    };
    ASSERT_LT(err->icon()->width() + 8, err->label()->x()) << "the gap is there";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* element = c.element();
        ASSERT_TRUE(element->rect().contains(c.at));

        realdisplay::moveTo(element, c.at);
        realdisplay::waitUntil([&] { return !moves.isEmpty(); }, 5000);
        EXPECT_EQ(moves.value(moves.size() - 1),
                  QStringLiteral("MouseMove 0 0 %1 %2").arg(c.at.x() * TwipsPerPixel).arg(c.at.y() * TwipsPerPixel));
        EXPECT_EQ(moves.size(), 1) << moves.join(u'|').toStdString();
        moves.clear();

        realdisplay::click(element, c.at);
        settle(3);
        EXPECT_EQ(raised, (QStringList{mouse("MouseDown", c.at), mouse("MouseUp", c.at), QStringLiteral("Click")}));
        raised.clear();

        realdisplay::doubleClick(element, c.at);
        settle(5);
        EXPECT_EQ(raised, (QStringList{mouse("MouseDown", c.at), mouse("MouseUp", c.at), QStringLiteral("Click"),
                                       QStringLiteral("DblClick"), mouse("MouseUp", c.at)}));
        raised.clear();
        moves.clear();
    }
}
