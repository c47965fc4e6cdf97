// The alert box through its ProgID: caption, plain text, one button; True only for the button.
#include <Klaxel/cAlertBox.h>

#include <plat/com/com.h>
#include <plat/ui/label.h>
#include <plat/ui/picture.h>

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// What the dialog showed: its title, the caption of its plain-text label, its button's text and
// the last label pixmap found.
struct Seen {
    QString title, text, button;
    QImage icon;
};

// Shows an alert and, once it is up, records it and lets `act` end it.
plat::Variant showAlert(const std::function<void(QDialog&)>& act, Seen& seen,
                        const plat::Variant& picture = plat::Variant::nothing()) {
    // invoke blocks in the dialog's modal loop, so the dialog is read and ended from this 10 ms
    // timer, which fires inside that loop.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // No modal dialog yet: wait for the next tick.
        if (!box) return;
        // Stopped before reading so each dialog is recorded and ended once.
        poll.stop();
        seen.title = box->windowTitle();
        if (auto* label = box->findChild<plat::ui::Label*>()) seen.text = label->caption();
        if (auto* button = box->findChild<QPushButton*>()) seen.button = button->text();
        // Every label is searched, and the last one holding a non-null pixmap gives the icon.
        for (QLabel* label : box->findChildren<QLabel*>()) {
            if (!label->pixmap().isNull()) seen.icon = label->pixmap().toImage();
        }
        act(*box);
    });
    poll.start(10);
    // After 10 seconds any modal dialog still open is closed, so a stuck test ends instead of
    // waiting for input.
    QTimer::singleShot(10'000, [] {
        if (auto* box = QApplication::activeModalWidget()) box->close(); // never wait for a person
    });
    plat::ObjectRef alert = plat::com::createObject(QString::fromLatin1(Klaxel::kAlertBoxProgId));
    // The twelve arguments follow the dispatch table's order; the message holds markup to show it
    // comes out as plain text, and style 64 asks for the information icon.
    std::vector<plat::Variant> args{QStringLiteral("Ormlet Update checker"),
                                    QStringLiteral("<b>Server</b> is down"),
                                    QString(),
                                    int16_t(1),
                                    QStringLiteral("OK"),
                                    QStringLiteral("OK"),
                                    int16_t(1),
                                    false,
                                    int32_t(64),
                                    QString(),
                                    true,
                                    picture};
    return alert->invoke(QStringLiteral("ShowNewExClam"), plat::CallKind::Method, args);
}

TEST(AlertBox, ButtonAnswersTrueAndShowsPlainText) {
    Seen seen;
    const plat::Variant answer = showAlert(
        [](QDialog& box) { QTimer::singleShot(0, box.findChild<QPushButton*>(), &QPushButton::click); }, seen);
    EXPECT_TRUE(plat::isTrue(answer.toBool()));
    EXPECT_EQ(seen.title, QStringLiteral("Ormlet Update checker"));
    EXPECT_EQ(seen.text, QStringLiteral("<b>Server</b> is down"));
    EXPECT_EQ(seen.button, QStringLiteral("OK"));
}

TEST(AlertBox, ShowsThePictureGivenElseTheIconOfItsStyle) {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    const plat::ui::PictureRef picture = plat::ui::Picture::fromIcon({image});
    auto close = [](QDialog& box) { QTimer::singleShot(0, &box, &QDialog::close); };
    Seen given, none, wrong;
    // Three alerts: with the picture, with none, and with a string that is not a picture, which
    // falls back to the same icon as none.
    showAlert(close, given, plat::ui::toVariant(picture));
    showAlert(close, none);
    showAlert(close, wrong, plat::Variant(QStringLiteral("not a picture")));
    EXPECT_EQ(given.icon.convertToFormat(QImage::Format_ARGB32), image);
    EXPECT_FALSE(none.icon.isNull()); // the information icon of style 64
    EXPECT_NE(none.icon.convertToFormat(QImage::Format_ARGB32), image);
    EXPECT_EQ(wrong.icon, none.icon);
}

TEST(AlertBox, ClosedOtherwiseAnswersFalse) {
    Seen seen;
    // Closing rejects the dialog, so the answer is False.
    const plat::Variant answer = showAlert([](QDialog& box) { QTimer::singleShot(0, &box, &QDialog::close); }, seen);
    EXPECT_FALSE(plat::isTrue(answer.toBool()));
}

} // namespace
