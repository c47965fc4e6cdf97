// The dialog's commands without a check run: what each option button shows, what each button
// opens or closes, and which addresses open at all.
#include "frmVerchk.h"

#include <plat/shell/fakes.h>
#include <plat/ui/fakes.h>

#include <gtest/gtest.h>

namespace {

namespace mb = plat::ui::mb;

// Fixture built fresh for each test: a dialog with six distinct info texts and two distinct site
// addresses, a fake opener that records what it is handed, and fake message boxes that record each
// box shown. ended counts how often the dialog finished.
class Commands : public ::testing::Test {
protected:
    void SetUp() override {
        // Counting finished signals tells a click that closed the dialog (ended goes from 0 to 1)
        // from one that left it open (ended stays 0).
        QObject::connect(&form, &QDialog::finished, [this] { ++ended; });
        // Each info field gets its own text, so the option test can tell which field ended up in
        // txtWN.
        form.WhatsNew = QStringLiteral("what is new");
        form.RecentChanges = QStringLiteral("changes");
        form.Requirements = QStringLiteral("needs");
        form.KnownProblems = QStringLiteral("problems");
        form.Installation = QStringLiteral("install");
        form.Licenseagreement = QStringLiteral("licence");
        // The program site and the core page differ, so the first-button test can tell which of
        // them was opened.
        form.ProgramURLsite = QStringLiteral("https://www.zvek.example/ormlet");
        form.CCRDownLoadInfopageURL = QStringLiteral("https://www.zvek.example/core");
    }

    // ASSERT rather than EXPECT, so a wrong count stops the check before shown[0] is read; exactly
    // one box is the only outcome accepted.
    void expectOpenFailedBox() {
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Error opening site"));
        EXPECT_EQ(boxes.shown[0].title, QStringLiteral("ERROR"));
        EXPECT_EQ(boxes.shown[0].style, mb::OkOnly | mb::Exclamation);
        // The box must be owned by the dialog itself.
        EXPECT_EQ(boxes.shown[0].owner, &form);
    }

    Caddix::frmVerchk form;
    plat::FakeOpener opener;
    plat::ui::FakeMessageBoxes boxes;
    int ended = 0;
};

// Indexes 0 to 5 map in order to WhatsNew, RecentChanges, Requirements, KnownProblems,
// Installation and Licenseagreement; 6 and -1 lie outside that range and must leave the box empty.
TEST_F(Commands, EachOptionShowsItsTextAndOthersNone) {
    const std::vector<std::pair<int, QString>> rows{{0, QStringLiteral("what is new")},
                                                    {1, QStringLiteral("changes")},
                                                    {2, QStringLiteral("needs")},
                                                    {3, QStringLiteral("problems")},
                                                    {4, QStringLiteral("install")},
                                                    {5, QStringLiteral("licence")},
                                                    {6, QString()},
                                                    {-1, QString()}};
    for (const auto& [index, text] : rows) {
        // Seeding "before" each round shows that every call replaces the text; for 6 and -1 the
        // expected empty string shows the old text is cleared, not kept.
        form.txtWN->setPlainText(QStringLiteral("before"));
        form.optInfos_Click(index);
        EXPECT_EQ(form.txtWN->toPlainText(), text) << "index " << index;
    }
    // Selected from code, as the check run does, the Click runs too.
    form.optInfos[4]->setChecked(true);
    // Checking option 4 through the button itself, not through optInfos_Click, shows the button's
    // toggle reaches the same handler.
    EXPECT_EQ(form.txtWN->toPlainText(), QStringLiteral("install"));
}

// Every pairing of five tags with three found states. Only tag "0" keeps the dialog open; it then
// opens the core page for CoreComponents, the program site for Program and nothing for Nothing.
// Any other tag, the empty one too, opens nothing and finishes the dialog once.
TEST_F(Commands, FirstButtonOpensThePageOfTheUpdateFoundOrCloses) {
    for (const char* tag : {"", "0", "1", "2", "3"}) {
        for (uint8_t found : {Caddix::found::Nothing, Caddix::found::CoreComponents, Caddix::found::Program}) {
            SCOPED_TRACE(std::string("tag \"") + tag + "\", found " + std::to_string(found));
            // The fixture lives for the whole loop, so the recorded launches and the close count
            // are reset for each pairing.
            opener.launched.clear();
            ended = 0;
            form.cmdGoTag = QString::fromLatin1(tag);
            form.DoCCRorProgramUpdate = found;
            // Both addresses are set again each round, so every pairing starts from the same two
            // addresses.
            form.ProgramURLsite = QStringLiteral("https://www.zvek.example/ormlet");
            form.CCRDownLoadInfopageURL = QStringLiteral("https://www.zvek.example/core");
            form.cmdGo_Click(0);
            QStringList opened;
            // For example, tag "0" with Program expects only the program site and ended 0; tag "1"
            // with Program expects an empty list and ended 1.
            if (form.cmdGoTag == u"0" && found == Caddix::found::CoreComponents)
                opened << QStringLiteral("https://www.zvek.example/core");
            if (form.cmdGoTag == u"0" && found == Caddix::found::Program)
                opened << QStringLiteral("https://www.zvek.example/ormlet");
            EXPECT_EQ(opener.launched, opened);
            EXPECT_EQ(ended, form.cmdGoTag == u"0" ? 0 : 1);
        }
    }
    // No box in any pairing: both addresses used here are accepted web pages.
    EXPECT_TRUE(boxes.shown.empty());
}

// Button n opens ProgramDownLoadURL[n - 1]. Here button 3 meets an empty entry and is skipped
// without a box, indexes 6 and -1 do nothing, and none of it finishes the dialog.
TEST_F(Commands, DownloadButtonsOpenTheirAddressesAndStay) {
    form.ProgramDownLoadURL = {QStringLiteral("https://one.example/o.exe"), QStringLiteral("https://two.example/t.exe"),
                               QString(), QStringLiteral("http://four.example/f.zip")};
    for (int index = 1; index <= 4; ++index) {
        // A Qt button's click() does nothing while the button is disabled, so each button is
        // enabled before it is clicked.
        form.cmdGo[index]->setEnabled(true); // as the check run leaves them
        form.cmdGo[index]->click();
    }
    form.cmdGo_Click(6);
    form.cmdGo_Click(-1);
    EXPECT_EQ(opener.launched,
              (QStringList{QStringLiteral("https://one.example/o.exe"), QStringLiteral("https://two.example/t.exe"),
                           QStringLiteral("http://four.example/f.zip")}));
    EXPECT_TRUE(boxes.shown.empty()); // the empty address does nothing and says nothing
    EXPECT_EQ(ended, 0);
}

// One row per kind of address: whether the fake opener reports success, whether the address
// reaches the opener at all, and whether the "Error opening site" box follows.
struct SiteCase {
    const char* what;
    const char* address;
    bool openerSucceeds;
    bool handedOn;
    bool errorShown;
};

// Reuses the Commands fixture, so every row starts from a fresh dialog, opener and box record.
class OpenSite : public Commands, public ::testing::WithParamInterface<SiteCase> {};

TEST_P(OpenSite, OpensOnlyWebPages) {
    const SiteCase& c = GetParam();
    SCOPED_TRACE(c.what);
    // With succeed false the fake reports failure. In the last row a valid address is handed on
    // and still brings the error box.
    opener.succeed = c.openerSucceeds;
    form.ProgramDownLoadURL[0] = QString::fromUtf8(c.address);
    // Button 1 reads ProgramDownLoadURL[0], the entry set just above.
    form.cmdGo_Click(1);
    EXPECT_EQ(opener.launched, c.handedOn ? QStringList{QString::fromUtf8(c.address)} : QStringList{});
    if (c.errorShown)
        expectOpenFailedBox();
    else
        EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(ended, 0);
}

// Only http and https addresses with a host reach the opener. An empty address is dropped with no
// box. File, mailto, scheme-less, host-less and bare-path addresses are refused with the error
// box, and so is a valid address whose opening fails.
INSTANTIATE_TEST_SUITE_P(Table, OpenSite,
                         ::testing::Values(SiteCase{"https", "https://www.zvek.example/ormlet", true, true, false},
                                           SiteCase{"http", "http://www.zvek.example/ormlet", true, true, false},
                                           SiteCase{"empty", "", true, false, false},
                                           SiteCase{"local file", "file:///etc/passwd", true, false, true},
                                           SiteCase{"mail", "mailto:a@b", true, false, true},
                                           SiteCase{"no scheme", "www.zvek.example", true, false, true},
                                           SiteCase{"no host", "https://", true, false, true},
                                           SiteCase{"local path", "/etc/passwd", true, false, true},
                                           SiteCase{"opener fails", "https://www.zvek.example/ormlet", false, true,
                                                    true}));

} // namespace
