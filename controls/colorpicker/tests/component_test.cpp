/*
 * Exercises the colour picker as a component loaded from its registered library: created by
 * ProgID, driven by late-bound invoke calls of each kind, bound early through its interface,
 * placed on a form as a user control, and scripted from a separate comcall process. Members are
 * named by text, so each check goes through the same dispatch path a script uses. The second test
 * installs a colour-dialog fake before creating the object, because the library opens whichever
 * dialog the process's platform provides.
 */
#include <Tinctor/Tinctor.h>

#include <plat/com/com.h>
#include <plat/ui/fakes.h>
#include <plat/ui/font_object.h>
#include <plat/ui/user_control.h>

#include <QProcess>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace plat;

// The registered library, loaded by the runtime.
TEST(TinctorComponent, CreatedByProgIdAndPlacedOnAForm) {
    ObjectRef obj = com::createObject(QString::fromLatin1(Tinctor::kProgId_BrowseForColor));
    ASSERT_TRUE(obj);
    // Every late-bound call goes through invoke with a member name, a call kind and an argument
    // vector, and returns the result as a Variant.
    auto call = [&](const char* name, CallKind kind, std::vector<Variant> args = {}) {
        return obj->invoke(QString::fromLatin1(name), kind, args);
    };
    EXPECT_EQ(call("FullOpen", CallKind::PropertyGet).type(), VarType::Bool);
    call("FullOpen", CallKind::PropertyLet, {Variant(false)});
    // The name is in lower case here and still reaches FullOpen, so the test expects dispatch to
    // ignore case; the value read back is the false set just above.
    EXPECT_EQ(call("fullopen", CallKind::PropertyGet).toBool(), kFalse);
    call("Caption", CallKind::PropertyLet, {Variant("Pick")});
    // 0x123456 must come back unchanged as a 32-bit long.
    call("PickColor", CallKind::PropertyLet, {Variant(int32_t(0x123456))});
    EXPECT_EQ(call("PickColor", CallKind::PropertyGet).toLong(), 0x123456);

    // A font object from this side: the control wears it.
    auto font = ui::FontObject::create(QFont("Serif", 9));
    // An object goes in by PropertySet, not PropertyLet; the get below must return the same
    // reference, not a copy of the font.
    call("Font", CallKind::PropertySet, {Variant(ObjectRef(font))});
    EXPECT_EQ(call("Font", CallKind::PropertyGet).toObject(), ObjectRef(font));

    // Events reach a sink on this side.
    int32_t reset = -1;
    auto sink = std::make_shared<com::EventSink>();
    // The handler receives the designed colour by reference and records it; reset stays -1 only if
    // the event never arrives.
    sink->on("DesignColorReset", [&](int32_t& designed) { reset = designed; });
    com::connectEvents(obj, sink);
    call("ResetDesignColor", CallKind::Method);
    EXPECT_NE(reset, -1);
    // Resetting must both raise the event and make PickColor equal to the colour the event
    // reported.
    EXPECT_EQ(call("PickColor", CallKind::PropertyGet).toLong(), reset);

    // Early binding and placing.
    auto early = com::asInterface<Tinctor::_BrowseForColor>(obj);
    ASSERT_TRUE(early);
    EXPECT_EQ(early->Caption(), "Pick");
    // The same object must also be a UserControl so its surface can be placed on a form.
    auto control = std::dynamic_pointer_cast<ui::UserControl>(obj);
    ASSERT_TRUE(control);
    QWidget form;
    control->surface()->setParent(&form);
    // The surface's push button carries the caption and font set earlier through late binding:
    // Pick and Serif.
    auto* button = control->surface()->findChild<QPushButton*>();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->text(), "Pick");
    EXPECT_EQ(button->font().family(), "Serif");

    try {
        // SelectColor takes three arguments, as the next test passes them; with only one it must
        // throw AutoError carrying ArgumentNotOptional, and reaching the next line means it did
        // not.
        call("SelectColor", CallKind::Method, {Variant(int32_t(0))});
        ADD_FAILURE() << "SelectColor ran without its arguments";
    } catch (const AutoError& e) {
        EXPECT_EQ(e.number(), err::ArgumentNotOptional);
    }
}

// The platform is one per process: the test's colour-dialog fake is the dialog the library
// created by ProgID opens.
TEST(TinctorComponent, ChoosesThroughTheColourDialogOfTheProcess) {
    // The fake must exist before the object is created; it hands out its answers in order and
    // records each request.
    ui::FakeColorDialogs dialogs;
    // First call: the dialog answers green 0x00FF00; second call: nullopt, a cancelled dialog.
    dialogs.answers = {0x00FF00u, std::nullopt};
    ObjectRef obj = com::createObject(QString::fromLatin1(Tinctor::kProgId_BrowseForColor));
    ASSERT_TRUE(obj);
    auto select = [&](int32_t initial) {
        // The third argument, true, shows up in the fake as the fullOpen request checked below.
        std::vector<Variant> args{int32_t(0), initial, Variant(true)};
        return obj->invoke(QStringLiteral("SelectColor"), CallKind::Method, args).toLong();
    };
    EXPECT_EQ(select(0x123456), 0x00FF00);
    // A cancelled dialog gives kColorCancelled rather than the initial colour 0x654321.
    EXPECT_EQ(select(0x654321), Tinctor::kColorCancelled);
    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_EQ(dialogs.asked[0].initial, 0x123456u);
    EXPECT_TRUE(dialogs.asked[0].fullOpen);
    EXPECT_EQ(dialogs.asked[1].initial, 0x654321u);
}

TEST(TinctorComponent, ScriptedWithComcall) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the child process build its widgets without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    // comcall sits under the build folder named by ORMLET_BUILD_DIR; it takes a ProgID followed by
    // actions run left to right, with values typed by prefixes such as b:, s: and i4:.
    p.start(QString::fromLocal8Bit(qgetenv("ORMLET_BUILD_DIR")) + "/bin/comcall", {"Tinctor.BrowseForColor",
                                                                                   "--events",
                                                                                   "--get",
                                                                                   "FullOpen",
                                                                                   "--let",
                                                                                   "FullOpen",
                                                                                   "b:False",
                                                                                   "--get",
                                                                                   "FullOpen",
                                                                                   "--get",
                                                                                   "Caption",
                                                                                   "--let",
                                                                                   "ToolTipText",
                                                                                   "s:\"Choose\"",
                                                                                   "--get",
                                                                                   "ToolTipText",
                                                                                   "--let",
                                                                                   "PickColor",
                                                                                   "i4:255",
                                                                                   "--call",
                                                                                   "ResetDesignColor",
                                                                                   "--get",
                                                                                   "WhatsThisHelpID"});
    // Waits up to 60 seconds; stderr is attached to the failures below to show why the child
    // failed.
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 0) << err.toStdString();
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // Only gets, the call and the event print a line: four gets before the call, the event line,
    // the call's empty result and the final get make seven, so lets print nothing.
    ASSERT_EQ(lines.size(), 7) << lines.join(" | ").toStdString() << err.toStdString();
    EXPECT_EQ(lines[0], "b:True");
    EXPECT_EQ(lines[1], "b:False");
    // Caption was never set in this process, so its default is read.
    EXPECT_EQ(lines[2], "s:\"...\"");
    EXPECT_EQ(lines[3], "s:\"Choose\"");
    // The event is raised during ResetDesignColor, so its line comes before the call's own result.
    EXPECT_TRUE(lines[4].startsWith("event DesignColorReset(")) << lines[4].toStdString();
    // ResetDesignColor returns nothing, printed as empty.
    EXPECT_EQ(lines[5], "empty");
    EXPECT_EQ(lines[6], "i4:0");
}
