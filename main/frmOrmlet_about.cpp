// The Help commands' work on the window: the update checker's dialog and the About box filled
// from the company information.
#include "frmOrmlet.h"

#include <commands/commands.h>

#include "art/art.h"
#include "failsafe.h"
#include "globals.h"
#include "lateBound.h"
#include "modWpos.h"
#include "version.h"

#include <Caddix/clsUniUpDater.h>
#include <Fennick/Company.h>
#include <plat/com/com.h>
#include <plat/ui/picture.h>
#include <plat/ui/window_object.h>
#include <updateinfo/fixed_texts.h>
#include <updateinfo/update_server.h>
#include <updateinfo/version_number.h>

#include <QDate>

using failsafe::run;
using plat::Variant;

namespace {
// The program's name in the update files; the check writes the company information as
// "ormlet.pci", which the About box asks for as "Ormlet" (files are found without regard to case).
constexpr char kUpdateName[] = "ormlet";
constexpr char kCompanyFilePart[] = "Ormlet";
constexpr char kUpdateInfoPath[] = "/programs/ormlet/ormlet.pui";
constexpr char kWebPagePath[] = "/programs/ormlet/ormlet.htm";
constexpr int32_t kDaysWhenOutOfDate = 365;
constexpr int32_t kModal = 1;

// The packed number of the update files holds this build's version.
static_assert(ormlet::kVersionMajor >= 0 && ormlet::kVersionMinor >= 0 && ormlet::kVersionMinor <= 9999 &&
                  ormlet::kVersionRevision >= 0 && ormlet::kVersionRevision <= 9999 &&
                  ormlet::kVersionMajor * 100000000LL + ormlet::kVersionMinor * 10000LL + ormlet::kVersionRevision <=
                      INT32_MAX,
              "the program's version does not fit the update files' version number");

plat::ui::PictureRef iconPicture(const QIcon& icon) {
    QList<QImage> sizes;
    for (const QSize& s : icon.availableSizes()) sizes << icon.pixmap(s).toImage();
    return sizes.isEmpty() ? plat::ui::Picture::empty() : plat::ui::Picture::fromIcon(sizes);
}

QString orDefault(const QString& value, const QString& fallback) { return value.isEmpty() ? fallback : value; }
} // namespace

void frmOrmlet::CheckForUpdates() {
    if (closing()) return;
    // A version that does not pack is checked as 0.
    const int32_t version =
        updateinfo::packVersion(ormlet::kVersionMajor, ormlet::kVersionMinor, ormlet::kVersionRevision).value_or(0);
    plat::ObjectRef checker;
    run([&] { checker = plat::com::createObject(QString::fromLatin1(Caddix::kUniUpDaterProgId)); });
    if (!checker) return;
    run([&] { latePut(checker, "gm_Me_Passer", plat::ui::windowObject(this)); });
    run([&] {
        const QString server = updateinfo::makerWebServer();
        lateCall(checker, "ShowUniUpDateDialog",
                 {QString::fromLatin1(kUpdateName), server + QLatin1String(kUpdateInfoPath),
                  server + QLatin1String(kWebPagePath), QString::fromLatin1(ormlet::kProgramTitle),
                  QString::fromLatin1(kUpdateName), version, plat::ui::toVariant(iconPicture(windowIcon()))});
    });
    bool selfInstalling = false;
    run([&] { selfInstalling = plat::isTrue(lateGet(checker, "IsAutoUpdateInProgress").toBool()); });
    checker.reset();
    // The outside updater replaces the program: it must not be running.
    if (selfInstalling) close();
}

void frmOrmlet::ShowAboutBox(bool onLoad) {
    run([&] { KeepOnTop(this, false); });

    std::shared_ptr<Fennick::_Company> company;
    uint32_t events = 0;
    run([&] {
        oCompany = plat::com::createObject(Fennick::CLSID_Company);
        company = std::dynamic_pointer_cast<Fennick::_Company>(oCompany);
    });
    if (company) {
        run([&] { events = plat::com::connectEvents(oCompany, mCommands->companyEvents()); });
        run([&] { company->SimilarProgramsInitialize(QString::fromLatin1(ormlet::kExecutableName)); });
        run([&] { company->setCompanyDaysWhenOutOfDate(kDaysWhenOutOfDate); });
        // May ask whether to check for an update first and run the check, dialog and all.
        run([&] {
            company->InitializeCompanyParts(updateinfo::companyInfoPassText(), QString::fromLatin1(kCompanyFilePart),
                                            plat::kTrue);
        });
    }
    auto releaseCompany = [&] {
        if (events) run([&] { plat::com::disconnectEvents(oCompany, events); });
        company.reset();
        oCompany.reset();
    };
    // That check started the self-installing update: the window is going.
    if (closing()) {
        releaseCompany();
        return;
    }

    plat::ObjectRef about;
    run([&] { about = plat::com::createObject(QString::fromLatin1(kAboutProgId)); });
    if (about) {
        const int year = QDate::currentDate().year();
        auto put = [&](const char* member, const Variant& value) { run([&] { latePut(about, member, value); }); };
        // Members read from the company object stay the box's own when there is none.
        auto fromCompany = [&](const char* member, auto read) {
            if (company) run([&] { latePut(about, member, read()); });
        };
        put("gm_Me_Passer", plat::ui::windowObject(this));
        put("AuthorCaption", QStringLiteral("Author: "));
        put("SupportCaption", QStringLiteral("Support:"));
        fromCompany("SupportToAddress", [&] {
            return orDefault(company->CompanysSupportEmail(), QString::fromLatin1(updateinfo::DefaultSupportEmail));
        });
        put("WarnCaption",
            QStringLiteral("Thank you for finding this application to be a valued addition to your software."));
        fromCompany("MailToAddress", [&] {
            return orDefault(company->CompanysGeneralEmail(), QString::fromLatin1(updateinfo::DefaultGeneralEmail));
        });
        put("MailToSubject", QStringLiteral("Program ") + gAppName);
        put("TitleName", gAppName);
        put("Versional", ormlet::versionCaption());
        put("ProgramCopyWrite", ormlet::yearsLine(QStringLiteral("Copyright © "), year));
        put("YourCompanyName", ormlet::yearsLine(ormlet::companyName() + u' ', year));
        fromCompany("WebAddress", [&] { return orDefault(company->CompanysURL(), updateinfo::makerWebServer()); });
        put("OnLoad", Variant::fromBool(onLoad));
        fromCompany("SimilarProgramToolTip", [&] { return company->SimilarProgramToolTip(); });
        fromCompany("SimilarProgramWebAddress", [&] { return company->SimilarProgramWebAddress(); });
        put("BGPLeft", int32_t(0));
        put("BGPTop", int32_t(0));
        if (company)
            run([&] {
                latePutRef(about, "theSimilarProgramIcon", plat::ui::toVariant(company->SimilarProgramBitmap()));
            });
    }
    releaseCompany();

    if (about) {
        run([&] { lateCall(about, "ShowSplashScreen", {kModal, plat::ui::toVariant(art::splashIconPicture())}); });
        run([&] { latePut(about, "gm_Me_Passer", Variant::nothing()); });
        about.reset();
    }
    run([&] { KeepOnTop(this, mKeepOnTop); });
}
