/*
 * Exposes a company object to automation clients: contact details read from a password-checked
 * company-information file, a check of a programs list for a newer version, a randomly chosen
 * similar-program advert and fixed warning captions. The constructor fixes the update-information
 * folder once, under the user's application-data folder or else the library's own folder, and both
 * InitializeCompanyParts and IsProgramUpdateAvailable read their files from it. Results reach the
 * client through properties and through events raised by name: CheckForUpdate after a Yes to the
 * out-of-date question, and UpdateIsAvailable, UpdateVersionAvailable and UpdatedVersionMMR, in
 * that order, when a newer version is listed. All shown texts come from companyString by id.
 */
#include "Company.h"

#include "similar_programs.h"
#include "string_table.h"
#include "version.h"

#include <updateinfo/company_info.h>
#include <updateinfo/folders.h>
#include <updateinfo/programs_list.h>
#include <updateinfo/version_number.h>

#include <Lodestra/clsSHGFP.h>
#include <Tamblin/clsFADA.h>

#include <plat/base/cp1252.h>
#include <plat/base/oledate.h>
#include <plat/com/com.h>
#include <plat/files/files.h>
#include <plat/ui/messagebox.h>

#include <QRandomGenerator>
#include <algorithm>

namespace Fennick {

// Built once, on first call, in a function-local static, and the same table is returned after
// that. SimilarProgramBitmap is bound to the private Variant pair rather than the PictureRef
// accessors, so clients pass and receive the picture as a Variant.
const plat::com::DispatchTable<Company>& Company::dispatchTable() {
    using namespace plat::com;
    static const auto table =
        DispatchTable<Company>()
            .property("CompanysName", &Company::CompanysName, &Company::setCompanysName)
            .property("CompanysURL", &Company::CompanysURL, &Company::setCompanysURL)
            .property("CompanysGeneralEmail", &Company::CompanysGeneralEmail, &Company::setCompanysGeneralEmail)
            .property("CompanysSupportEmail", &Company::CompanysSupportEmail, &Company::setCompanysSupportEmail)
            .property("CompanysSalesEmail", &Company::CompanysSalesEmail, &Company::setCompanysSalesEmail)
            .property("CompanyOutOfdate", &Company::CompanyOutOfdate, &Company::setCompanyOutOfdate)
            .property("CompanyDaysWhenOutOfDate", &Company::CompanyDaysWhenOutOfDate,
                      &Company::setCompanyDaysWhenOutOfDate)
            .method("InitializeCompanyParts", &Company::InitializeCompanyParts,
                    {"PassToVerify", "FileNamePartLesEx", boolean("InformIfDaysOver")})
            .get("ProductName", &Company::ProductName)
            .get("Comments", &Company::Comments)
            .method("PlugNameVersion", &Company::PlugNameVersion)
            .get("SimilarProgramBitmap", &Company::similarProgramBitmapByName)
            .set("SimilarProgramBitmap", &Company::setSimilarProgramBitmapByName, {"value"})
            .property("CustomWarnCaption", &Company::CustomWarnCaption, &Company::setCustomWarnCaption)
            .property("SimilarProgramWebAddress", &Company::SimilarProgramWebAddress,
                      &Company::setSimilarProgramWebAddress)
            .property("SimilarProgramToolTip", &Company::SimilarProgramToolTip, &Company::setSimilarProgramToolTip)
            .method("SimilarProgramsInitialize", &Company::SimilarProgramsInitialize, {"ProgramAppEXEName"})
            .method("TheWarnCaption", &Company::TheWarnCaption, {"WhatWarnCaption"})
            .method("IsProgramUpdateAvailable", &Company::IsProgramUpdateAvailable,
                    {"FileNamePartLesEx", "lprogramversion"})
            .asBool()
            .event("CheckForUpdate")
            .event("UpdateIsAvailable")
            .event("UpdateVersionAvailable", {"NewVersionAvailable"})
            .event("UpdatedVersionMMR", {"NewMajor", "NewMinor", "NewRevision"});
    return table;
}

Company::Company() {
    // The same text 500 that TheWarnCaption returns for enWC_ThankYouFindingValuedAddition, so
    // that case and the default branch agree until CustomWarnCaption is set.
    customWarnCaption_ = companyString(500);
    similarProgramToolTip_ = companyString(101);
    companyDaysWhenOutOfDate_ = 365;

    // The library's own folder serves when the user's application-data folder cannot be had.
    updateInfoFolder_ = plat::moduleFolder(reinterpret_cast<const void*>(&companyString));
    try {
        QString appData;
        {
            // The special-folder object is held only while the path is built.
            const auto folders = plat::com::createInstance<Lodestra::_clsSHGFP>(Lodestra::CLSID_clsSHGFP);
            appData = folders->GetShFolderByCSIDL(Lodestra::CSIDL_APPDATA);
        }
        if (appData.isEmpty()) return;
        // The tests expect the application-data folder, then a folder named by
        // fennickVersion().company, then one named Update Information.
        updateInfoFolder_ = updateinfo::updateInformationFolder(appData, fennickVersion().company);
        const auto files = plat::com::globalInstance<Tamblin::_clsFADA>(Tamblin::CLSID_clsFADA);
        if (!plat::isTrue(files->PathFileExists(updateInfoFolder_))) files->TryToBuildPath(updateInfoFolder_);
    } catch (...) {
        // A component that cannot be created or fails leaves the folder as it stands.
    }
}

Company::~Company() = default;

// On any failure (no matching .pci file, an unreadable file or a pass that does not open it) this
// returns an empty text and changes no field. On success it overwrites the five contact fields and
// the written date and returns an empty Variant, so a caller can tell the two apart by type.
plat::Variant Company::InitializeCompanyParts(const QString& PassToVerify, const QString& FileNamePartLesEx,
                                              plat::VBool InformIfDaysOver) {
    const QString path = updateinfo::findInFolder(updateInfoFolder_, FileNamePartLesEx + QStringLiteral(".pci"));
    const std::optional<updateinfo::CompanyInfoRecord> record =
        path.isNull() ? std::nullopt : updateinfo::readCompanyInfoFile(path);
    const std::optional<updateinfo::CompanyContacts> contacts =
        record ? updateinfo::openCompanyInfo(*record, plat::cp1252::encode(PassToVerify)) : std::nullopt;
    if (!contacts) return plat::Variant(plat::emptyText());

    companysName_ = plat::cp1252::decode(contacts->name);
    companysURL_ = plat::cp1252::decode(contacts->url);
    companysGeneralEmail_ = plat::cp1252::decode(contacts->generalEmail);
    companysSupportEmail_ = plat::cp1252::decode(contacts->supportEmail);
    companysSalesEmail_ = plat::cp1252::decode(contacts->salesEmail);
    companyOutOfdate_ = contacts->checkDate;

    // The && short-circuit means GetDaysOutOfDate, and with it the replacement of a zero date by
    // today, runs only when InformIfDaysOver is true. With >=, data exactly 365 days old is
    // reported under the default threshold, 364 is not, and a threshold of 0 asks even for data
    // written today.
    if (plat::isTrue(InformIfDaysOver) && GetDaysOutOfDate() >= companyDaysWhenOutOfDate_) {
        // The message names the threshold, not the actual age: data 400 days old under the default
        // threshold reads out of date by 365 days.
        const QString text = companyString(300) + QStringLiteral(" [") + FileNamePartLesEx + QStringLiteral("]\r\n") +
                             companyString(301) + u' ' + QString::number(companyDaysWhenOutOfDate_) + u' ' +
                             companyString(302) + QStringLiteral("\r\n\r\n") + companyString(303);
        // Yes and No with No as the default (the second button), the information icon.
        const int style = plat::ui::mb::YesNo | plat::ui::mb::Information | plat::ui::mb::DefaultButton2;
        if (plat::ui::msgBox(text, style, companyString(304)) == plat::ui::mb::Yes)
            raiseEvent(QStringLiteral("CheckForUpdate"));
    }
    return plat::Variant();
}

// Calendar days from the day the company data was written to today; data without a date
// counts as written now.
int32_t Company::GetDaysOutOfDate() {
    const QDateTime now = QDateTime::currentDateTime();
    // The zero is replaced for good, so the CompanyOutOfdate property afterwards reads today and
    // this call yields 0.
    if (companyOutOfdate_ == 0) companyOutOfdate_ = plat::OleDate::fromDateTime(now).value;
    const QDate written = plat::OleDate::fromDays(companyOutOfdate_).date();
    // Counts date changes and ignores the time of day: data written 400 days ago gives 400, a
    // future date gives a negative count and an invalid date gives 0.
    return written.isValid() ? static_cast<int32_t>(written.daysTo(now.date())) : 0;
}

QString Company::ProductName() { return fennickVersion().title; }

QString Company::Comments() { return fennickVersion().comments; }

QString Company::PlugNameVersion() { return fennickVersion().identification(); }

plat::Variant Company::similarProgramBitmapByName() { return plat::ui::toVariant(similarProgramBitmap_); }

void Company::setSimilarProgramBitmapByName(const plat::Variant& value) {
    similarProgramBitmap_ = plat::ui::pictureFrom(value);
}

// Picks 1 to 11 at random and draws again while the pick names the caller. The caller's name is
// lower-cased to match the lower-case list, so ORMLET never gets entry 9. The loop ends because
// the eleven entries differ, so at most one can match.
void Company::SimilarProgramsInitialize(const QString& ProgramAppEXEName) {
    const QString own = plat::lcase(ProgramAppEXEName);
    int n = 0;
    do {
        n = static_cast<int>(QRandomGenerator::global()->bounded(11)) + 1;
    } while (QString::fromLatin1(kSimilarPrograms[n - 1]) == own);

    similarProgramBitmap_ = plat::ui::Picture::fromImage(similarProgramBitmap(100 + n));
    similarProgramToolTip_ = companyString(102);
    similarProgramWebAddress_ = companyString(600);
}

// The listed cases return fixed texts; any other value, such as 12 or -1 in the tests, falls to
// the default and returns CustomWarnCaption, which starts as text 500.
plat::Variant Company::TheWarnCaption(int32_t WhatWarnCaption) {
    switch (WhatWarnCaption) {
    case enWC_ThankYouFindingValuedAddition: return plat::Variant(companyString(500));
    case enWC_Custom2:
    case enWC_Custom3:
    case enWC_Custom4:
    case enWC_Custom5:
    case enWC_Custom6:
    case enWC_Custom7: return plat::Variant(plat::emptyText());
    case enWC_Realquorvakdataconvenance:
        return plat::Variant(companyString(507) + QStringLiteral("\n\n") + companyString(508) + QStringLiteral("\r\n") +
                             companyString(509));
    default: return plat::Variant(customWarnCaption_);
    }
}

plat::VBool Company::IsProgramUpdateAvailable(const QString& FileNamePartLesEx, int32_t lprogramversion) {
    const QString list = updateinfo::programsListPath(updateInfoFolder_);
    // The caller's own version is the default value, so a missing list or entry reads as equal and
    // reports no update.
    const QString listed = updateinfo::readProgramsListValue(list, FileNamePartLesEx, QString::number(lprogramversion));
    const int32_t listedNumber = updateinfo::versionTextToLong(listed);
    // The packed entry, keyed by the prefix plus the program name, defaults to the listed text, so
    // without it the parts come from the listed number itself: 500020004 splits into 5, 2 and 4,
    // and 1200010002 into 12, 1 and 2.
    const QString packed = updateinfo::readProgramsListValue(
        list, QString::fromLatin1(updateinfo::kPackedVersionKeyPrefix) + FileNamePartLesEx, listed);
    if (listedNumber <= lprogramversion) return plat::kFalse;

    raiseEvent(QStringLiteral("UpdateIsAvailable"));
    raiseEvent(QStringLiteral("UpdateVersionAvailable"), listedNumber);
    // UpdatedVersionMMR is left out when the packed text cannot be split, while the first two
    // events have already been raised.
    if (const std::optional<updateinfo::VersionParts> parts = updateinfo::splitVersionText(packed))
        raiseEvent(QStringLiteral("UpdatedVersionMMR"), parts->major, parts->minor, parts->revision);
    return plat::kTrue;
}

} // namespace Fennick
