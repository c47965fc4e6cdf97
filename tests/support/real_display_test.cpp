// The real-display fixture itself: keys reach the focused widget and clicks land where asked.
#include "real_display.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

using RealDisplay = RealDisplayTest;

TEST_F(RealDisplay, KeysReachTheFocusedWidgetAndClicksLandOnTheirTarget) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new QLineEdit(&window);
    auto* button = new QPushButton(QStringLiteral("Press"), &window);
    layout->addWidget(edit);
    layout->addWidget(button);
    int presses = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++presses; });
    // xdotool sends keys to whichever window has focus, so the window must be exposed and active
    // before any keys go out.
    ASSERT_TRUE(realdisplay::showActive(&window));

    edit->setFocus();
    // Focus is awaited because it can settle only after events are processed; keys sent earlier
    // could miss the edit.
    ASSERT_TRUE(realdisplay::waitUntil([&] { return edit->hasFocus(); }));
    realdisplay::keys({QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_TRUE(realdisplay::waitUntil([&] { return edit->text() == QStringLiteral("ab"); }))
        << edit->text().toStdString();

    realdisplay::click(button, button->rect().center());
    // The click arrives through the server asynchronously. waitUntil returns as soon as there is
    // one press, and the exact check after it would still catch a second press counted by then.
    EXPECT_TRUE(realdisplay::waitUntil([&] { return presses == 1; }));
    EXPECT_EQ(presses, 1);
}
