// Pellora as its callers reach it: created by ProgID and driven by member names, with the
// platform's fakes acting inside the library.
#include <Pellora/clsAbout.h>
#include <Pellora/clsCredits.h>
#include <Pellora/clsHistory.h>
#include <Pellora/clsSplash.h>

#include <plat/base/error.h>
#include <plat/com/com.h>
#include <plat/com/events.h>
#include <plat/ui/colors.h>
#include <plat/ui/fakes.h>
#include <plat/ui/font_object.h>
#include <plat/ui/form.h>
#include <plat/ui/picture.h>
#include <plat/ui/window_object.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>
#include <gtest/gtest.h>

using namespace plat::ui;

namespace {

// Invokes a member by name as a method, the way a late-bound caller reaches the object.
plat::Variant call(const plat::ObjectRef& o, const char* name, std::vector<plat::Variant> args = {}) {
    return o->invoke(QString::fromLatin1(name), plat::CallKind::Method, args);
}
// Assigns a one-argument property by name. The default Let suits plain values; callers pass
// PropertySet for objects such as the window, pictures and fonts.
void put(const plat::ObjectRef& o, const char* name, plat::Variant value,
         plat::CallKind kind = plat::CallKind::PropertyLet) {
    std::vector<plat::Variant> args{std::move(value)};
    o->invoke(QString::fromLatin1(name), kind, args);
}
plat::Variant get(const plat::ObjectRef& o, const char* name) {
    std::vector<plat::Variant> args;
    return o->invoke(QString::fromLatin1(name), plat::CallKind::PropertyGet, args);
}

// The open splash window of the process, if any.
Form* openSplash() {
    // Returns the first visible frameless top-level Form; the test uses this to find the splash
    // window among the top-level widgets.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<Form*>(w);
            form && form->isVisible() && form->windowFlags() & Qt::FramelessWindowHint)
            return form;
    return nullptr;
}

TEST(PelloraComponent, TheMainProgramsUseOfTheSplash) {
    // Run first as well, so that the count returned at the end of the test covers only the library
    // this test loads.
    plat::com::freeUnusedLibraries(); // what earlier tests let go
    // With fake timers, the splash's closing time passes only when timers.advance is called.
    FakeTimers timers;
    Form owner;
    // The owner is shown so that it has a window handle, which the test later expects as the
    // splash window's transient parent.
    owner.show();
    plat::ObjectRef splash = plat::com::createObject(QString::fromLatin1(Pellora::kSplashProgId));
    ASSERT_TRUE(splash);
    int f1 = 0;
    auto sink = std::make_shared<plat::com::EventSink>();
    sink->on(QStringLiteral("F1keypressed"), [&] { ++f1; });
    plat::com::connectEvents(splash, sink);

    put(splash, "gm_Me_Passer", windowObject(&owner), plat::CallKind::PropertySet);
    // 2000 here matches the timers.advance(2000) after which the window is expected to be gone.
    put(splash, "SplashMilliseconds", int16_t(2000));
    put(splash, "TitleName", QStringLiteral("Ormlet"));
    put(splash, "StatusForeColor", int32_t(128));
    put(splash, "Status", QStringLiteral("Loading Program Settings"));
    EXPECT_EQ(get(splash, "StatusForeColor").toLong(), 128);
    EXPECT_EQ(get(splash, "SoundsOnOff").type(), plat::VarType::Bool);
    const plat::Variant icon = toVariant(loadResPicture(QStringLiteral("Pellora"), 102, ResourceKind::Icon));
    // Shown with 0 and the icon, the call returns a Bool, and afterwards a frameless window is
    // open.
    EXPECT_EQ(call(splash, "ShowSplashScreen", {int32_t(0), icon}).type(), plat::VarType::Bool);
    Form* window = openSplash();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowHandle()->transientParent(), owner.windowHandle());

    call(splash, "DisplayProgressThis", {int32_t(5), int32_t(100), QStringLiteral("Loading....")});
    try {
        // The same call with 0 as its second argument must raise InvalidPropertyValue instead of
        // returning.
        call(splash, "DisplayProgressThis", {int32_t(5), int32_t(0), QString()});
        ADD_FAILURE() << "no error";
    } catch (const plat::AutoError& e) {
        EXPECT_EQ(e.number(), plat::err::InvalidPropertyValue);
    }
    // An F1 release sent straight to the splash window raises F1keypressed once through the
    // connected sink.
    QKeyEvent f1Up(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(window, &f1Up);
    EXPECT_EQ(f1, 1);

    // Released at the end of loading: the window stays until its timer closes it.
    splash.reset();
    // Releasing the object does not close the window; only its timer does.
    EXPECT_EQ(openSplash(), window);
    timers.advance(2000);
    EXPECT_EQ(openSplash(), nullptr);
    // Deletes the closed window now, so nothing left over holds the library when it is freed and
    // the call returns 1.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Closed and let go, nothing holds the library any more.
    EXPECT_EQ(plat::com::freeUnusedLibraries(), 1);
}

// The main program's use of the about box: filled by name, shown modal over its window with its
// icon; the user releases the mouse twice over the icon, presses F1 and then OK.
TEST(PelloraComponent, TheMainProgramsUseOfTheAboutBox) {
    // The fake modal loop runs the scripts queued below while the box is shown modally, instead of
    // waiting for a user.
    FakeTimers timers;
    FakeModalLoop loop;
    Form owner;
    owner.show();
    plat::ObjectRef about = plat::com::createObject(QString::fromLatin1(Pellora::kAboutProgId));
    ASSERT_TRUE(about);
    std::vector<int> clicks;
    int f1 = 0;
    auto sink = std::make_shared<plat::com::EventSink>();
    sink->on(QStringLiteral("ProgramIconClick"), [&](int16_t& button, int16_t& count) {
        EXPECT_EQ(button, 1);
        clicks.push_back(count);
    });
    sink->on(QStringLiteral("F1keypressed"), [&] { ++f1; });
    plat::com::connectEvents(about, sink);

    put(about, "gm_Me_Passer", windowObject(&owner), plat::CallKind::PropertySet);
    put(about, "TitleName", QStringLiteral("Ormlet"));
    put(about, "WarnFontBold", true);
    put(about, "BGPLeft", int32_t(10));
    put(about, "theSimilarProgramIcon", toVariant(loadResPicture(QStringLiteral("Pellora"), 102, ResourceKind::Icon)),
        plat::CallKind::PropertySet);
    EXPECT_EQ(get(about, "TitleName").toString(), QStringLiteral("Ormlet"));
    EXPECT_EQ(get(about, "WarnFontBold").type(), plat::VarType::Bool);
    // theFlagIcon already holds an object before anything sets it, while theBGPicture is Nothing.
    EXPECT_TRUE(get(about, "theFlagIcon").isObject());
    EXPECT_TRUE(get(about, "theBGPicture").isNothing());

    QWindow* parent = nullptr;
    // Runs inside the modal show. It records the form's transient parent and hits a point 8 and 10
    // past the icon's corner. It then sends two left-button releases there, which the sink records
    // as clicks with counts 1 and 2.
    loop.scripts.push_back({[&](QWidget* form) {
                                parent = form->windowHandle() ? form->windowHandle()->transientParent() : nullptr;
                                // The program icon lies at 87, 20 of the client area.
                                QWidget* icon = form->childAt(form->contentsRect().topLeft() + QPoint(95, 30));
                                ASSERT_NE(icon, nullptr);
                                for (int i = 0; i < 2; ++i) {
                                    const QPointF at(2, 2);
                                    // At a release no button is held any more, hence Qt::NoButton
                                    // for the buttons.
                                    QMouseEvent up(QEvent::MouseButtonRelease, at, icon->mapToGlobal(at),
                                                   Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
                                    QApplication::sendEvent(icon, &up);
                                }
                            },
                            FakeModalLoop::key(Qt::Key_F1, Qt::ShiftModifier),
                            FakeModalLoop::press(QStringLiteral("OK"))});
    const plat::Variant icon = toVariant(loadResPicture(QStringLiteral("Pellora"), 102, ResourceKind::Icon));
    // With 1 and the icon, the call runs the modal loop once and comes back with False.
    const plat::Variant result = call(about, "ShowSplashScreen", {int32_t(1), icon});
    EXPECT_EQ(result.type(), plat::VarType::Bool);
    EXPECT_FALSE(result.toBool());
    ASSERT_EQ(loop.runs.size(), 1u);
    EXPECT_TRUE(loop.runs[0].closedByScript);
    EXPECT_EQ(parent, owner.windowHandle());
    EXPECT_EQ(clicks, (std::vector<int>{1, 2}));
    EXPECT_EQ(f1, 1);
    // The click count also stays readable as the IconClicks property after the box has closed.
    EXPECT_EQ(get(about, "IconClicks").toLong(), 2);

    // The window reference is cleared before the object is released, and deferred deletes then
    // clear out the closed form.
    put(about, "gm_Me_Passer", plat::Variant::nothing(), plat::CallKind::PropertySet);
    about.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(PelloraComponent, TheLogoAtRestAndPressed) {
    // The library's resources are there once it is loaded.
    plat::com::createObject(QString::fromLatin1(Pellora::kSplashProgId));
    const PictureRef rest = loadResPicture(QStringLiteral("Pellora"), 102, ResourceKind::Icon);
    const PictureRef pressed = loadResPicture(QStringLiteral("Pellora"), 103, ResourceKind::Icon);
    ASSERT_TRUE(rest && pressed);
    EXPECT_EQ(rest->type(), PictureType::Icon);
    EXPECT_EQ(rest->pixelSize(), QSize(32, 32));
    EXPECT_EQ(pressed->pixelSize(), QSize(32, 32));
    // The rest and pressed icons are the same size but must hold different images.
    EXPECT_NE(rest->image(), pressed->image());
}

// The history viewer by name: a font and a picture set by reference, a modal show that comes back
// with the count of the icon's clicks.
TEST(PelloraComponent, TheHistoryViewerByName) {
    plat::ObjectRef history = plat::com::createObject(QString::fromLatin1(Pellora::kHistoryProgId));
    ASSERT_TRUE(history);
    const auto font = FontObject::create(QFont(QStringLiteral("OrmletTestSerif"), 10));
    put(history, "HistoryFont", plat::Variant(plat::ObjectRef(font)), plat::CallKind::PropertySet);
    // Reading the font back gives the very object that was set, compared as an object reference.
    EXPECT_EQ(get(history, "HistoryFont").toObject(), plat::ObjectRef(font));
    put(history, "HistoryBeforeFileText", QStringLiteral("Before"));
    put(history, "IconClicks", int16_t(7));
    FakeModalLoop loop;
    // With no scripts queued, the modal show runs once and returns 0. The IconClicks value of 7
    // set earlier survives unchanged.
    EXPECT_EQ(call(history, "ShowHistoryScreen", {int32_t(1)}).toBool(), 0);
    ASSERT_EQ(loop.runs.size(), 1u);
    EXPECT_EQ(get(history, "IconClicks").toInteger(), 7);
    try {
        // A number given where a picture is wanted must raise ObjectRequired.
        put(history, "theBGPicture", plat::Variant(int32_t(5)), plat::CallKind::PropertySet);
        ADD_FAILURE() << "a number taken as a picture";
    } catch (const plat::AutoError& e) {
        EXPECT_EQ(e.number(), plat::err::ObjectRequired);
    }
}

TEST(PelloraComponent, TheCreditsByName) {
    FakeTimers timers;
    plat::ObjectRef credits = plat::com::createObject(QString::fromLatin1(Pellora::kCreditsProgId));
    ASSERT_TRUE(credits);
    // ScrollerSpeed reads 10 before anything sets it.
    EXPECT_EQ(get(credits, "ScrollerSpeed").toLong(), 10);
    EXPECT_EQ(get(credits, "ReStartSoundOnRollOver").type(), plat::VarType::Bool);
    put(credits, "ScrollerBeforeFileText", QStringLiteral("Thanks"));
    FakeModalLoop loop;
    EXPECT_EQ(call(credits, "ShowCreditsScreen", {int32_t(1)}).toBool(), 0);
    EXPECT_EQ(loop.runs.size(), 1u);
}

} // namespace
