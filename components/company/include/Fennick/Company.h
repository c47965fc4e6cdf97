#pragma once
// Fennick: the company-information object. Reads the contact data and the programs list that
// the update check leaves in the update-information folder. Callers include only this header.
#include <plat/base/text.h>
#include <plat/base/variant.h>
#include <plat/com/guid.h>
#include <plat/ui/picture.h>

#include <QString>
#include <cstdint>

namespace Fennick {

inline constexpr char kCompanyProgId[] = "Fennick.Company";
inline constexpr plat::com::Guid CLSID_Company{"{762A12EF-FB4A-4CE8-8AC3-056A2C9E92A2}"};
inline constexpr plat::com::Guid IID__Company{"{4C61C807-DFD3-47BE-9D72-E6EEED3C6BED}"};
inline constexpr plat::com::Guid DIID___Company{"{D3ADE415-34AF-4043-8959-6F2414BE124C}"};

enum enWarnCaption : int32_t {
    enWC_ThankYouFindingValuedAddition = 0,
    enWC_Custom2 = 2,
    enWC_Custom3 = 3,
    enWC_Custom4 = 4,
    enWC_Custom5 = 5,
    enWC_Custom6 = 6,
    enWC_Custom7 = 7,
    enWC_Thisprogramprotectedcopyrightlaw = 8,
    enWC_Realquorvakdataconvenance = 9,
};

// Members in slot order. No member raises an error to its caller. An object created by class
// ID gives this interface with std::dynamic_pointer_cast.
class _Company {
public:
    virtual ~_Company() = default;

    virtual QString CompanysName() = 0;
    virtual void setCompanysName(const QString& value) = 0;
    virtual QString CompanysURL() = 0;
    virtual void setCompanysURL(const QString& value) = 0;
    virtual QString CompanysGeneralEmail() = 0;
    virtual void setCompanysGeneralEmail(const QString& value) = 0;
    virtual QString CompanysSupportEmail() = 0;
    virtual void setCompanysSupportEmail(const QString& value) = 0;
    virtual QString CompanysSalesEmail() = 0;
    virtual void setCompanysSalesEmail(const QString& value) = 0;
    // The automation date at which the update check wrote the company data.
    virtual double CompanyOutOfdate() = 0;
    virtual void setCompanyOutOfdate(double value) = 0;
    // Age in days from which InitializeCompanyParts asks for an update check (365).
    virtual int32_t CompanyDaysWhenOutOfDate() = 0;
    virtual void setCompanyDaysWhenOutOfDate(int32_t value) = 0;

    // Reads "<FileNamePartLesEx>.pci" and fills the company texts and CompanyOutOfdate when its
    // pass text is PassToVerify; with InformIfDaysOver, asks whether to check for an update
    // when the data is CompanyDaysWhenOutOfDate days old or older, and raises CheckForUpdate on
    // Yes. An empty text when the file is missing or fails its check, else Empty.
    virtual plat::Variant InitializeCompanyParts(const QString& PassToVerify, const QString& FileNamePartLesEx,
                                                 plat::VBool InformIfDaysOver) = 0;

    virtual QString ProductName() = 0;
    virtual QString Comments() = 0;
    // The library's title, a tab, and its version as major.minor.revision.
    virtual QString PlugNameVersion() = 0;

    // The picture of the similar program that SimilarProgramsInitialize chose: null (Nothing)
    // until then, an empty picture when its bitmap could not be loaded. By name it is an object
    // (get, and set by reference).
    virtual plat::ui::PictureRef SimilarProgramBitmap() = 0;
    virtual void setSimilarProgramBitmap(const plat::ui::PictureRef& value) = 0;
    virtual QString CustomWarnCaption() = 0;
    virtual void setCustomWarnCaption(const QString& value) = 0;
    virtual QString SimilarProgramWebAddress() = 0;
    virtual void setSimilarProgramWebAddress(const QString& value) = 0;
    virtual QString SimilarProgramToolTip() = 0;
    virtual void setSimilarProgramToolTip(const QString& value) = 0;

    // Chooses one of the maker's other programs at random, never ProgramAppEXEName itself.
    virtual void SimilarProgramsInitialize(const QString& ProgramAppEXEName) = 0;
    // A notice text for the about box.
    virtual plat::Variant TheWarnCaption(int32_t WhatWarnCaption) = 0;
    // True, after raising UpdateIsAvailable, UpdateVersionAvailable and UpdatedVersionMMR in
    // that order, when the programs list names a version of the program newer than
    // lprogramversion (a packed version number).
    virtual plat::VBool IsProgramUpdateAvailable(const QString& FileNamePartLesEx, int32_t lprogramversion) = 0;
};

// Events, raised synchronously from inside the method that causes them, with their arguments
// by value (connect a plat::com::EventSink with plat::com::connectEvents):
//   1 CheckForUpdate()
//   2 UpdateIsAvailable()
//   3 UpdateVersionAvailable(int32_t NewVersionAvailable)
//   4 UpdatedVersionMMR(int16_t NewMajor, int16_t NewMinor, int16_t NewRevision)

} // namespace Fennick
