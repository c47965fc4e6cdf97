/*
 * Declares the company object: the _Company interface for clients, the dispatch table that maps
 * names onto it and an event source for raising events by name. Most accessors here only read or
 * write a field; the logic sits in Company.cpp. The fields carry state between calls: the contact
 * details and date filled by InitializeCompanyParts, the picture, tooltip and web address filled
 * by SimilarProgramsInitialize, and the folder fixed by the constructor.
 */
#pragma once
#include <Fennick/Company.h>

#include <plat/com/dispatch_table.h>
#include <plat/com/events.h>

namespace Fennick {

class Company : public _Company, public plat::com::Dispatch<Company>, public plat::com::EventSource {
public:
    static const plat::com::DispatchTable<Company>& dispatchTable();

    Company();
    ~Company() override;

    QString CompanysName() override { return companysName_; }
    void setCompanysName(const QString& value) override { companysName_ = value; }
    QString CompanysURL() override { return companysURL_; }
    void setCompanysURL(const QString& value) override { companysURL_ = value; }
    QString CompanysGeneralEmail() override { return companysGeneralEmail_; }
    void setCompanysGeneralEmail(const QString& value) override { companysGeneralEmail_ = value; }
    QString CompanysSupportEmail() override { return companysSupportEmail_; }
    void setCompanysSupportEmail(const QString& value) override { companysSupportEmail_ = value; }
    QString CompanysSalesEmail() override { return companysSalesEmail_; }
    void setCompanysSalesEmail(const QString& value) override { companysSalesEmail_ = value; }
    // An OLE date as a count of days; 0 means no date, and a threshold check replaces it with
    // today.
    double CompanyOutOfdate() override { return companyOutOfdate_; }
    void setCompanyOutOfdate(double value) override { companyOutOfdate_ = value; }
    // The age in days at which InitializeCompanyParts asks about an update, compared with >=.
    int32_t CompanyDaysWhenOutOfDate() override { return companyDaysWhenOutOfDate_; }
    void setCompanyDaysWhenOutOfDate(int32_t value) override { companyDaysWhenOutOfDate_ = value; }

    plat::Variant InitializeCompanyParts(const QString& PassToVerify, const QString& FileNamePartLesEx,
                                         plat::VBool InformIfDaysOver) override;

    QString ProductName() override;
    QString Comments() override;
    QString PlugNameVersion() override;

    // Null until the setter or SimilarProgramsInitialize supplies a picture.
    plat::ui::PictureRef SimilarProgramBitmap() override { return similarProgramBitmap_; }
    void setSimilarProgramBitmap(const plat::ui::PictureRef& value) override { similarProgramBitmap_ = value; }
    QString CustomWarnCaption() override { return customWarnCaption_; }
    void setCustomWarnCaption(const QString& value) override { customWarnCaption_ = value; }
    QString SimilarProgramWebAddress() override { return similarProgramWebAddress_; }
    void setSimilarProgramWebAddress(const QString& value) override { similarProgramWebAddress_ = value; }
    QString SimilarProgramToolTip() override { return similarProgramToolTip_; }
    void setSimilarProgramToolTip(const QString& value) override { similarProgramToolTip_ = value; }

    void SimilarProgramsInitialize(const QString& ProgramAppEXEName) override;
    plat::Variant TheWarnCaption(int32_t WhatWarnCaption) override;
    plat::VBool IsProgramUpdateAvailable(const QString& FileNamePartLesEx, int32_t lprogramversion) override;

    // The folder the two update files are read from.
    const QString& updateInfoFolder() const { return updateInfoFolder_; }

private:
    // Also writes today into companyOutOfdate_ when it is 0.
    int32_t GetDaysOutOfDate();
    // SimilarProgramBitmap by name: the picture as an object, Nothing when none.
    plat::Variant similarProgramBitmapByName();
    void setSimilarProgramBitmapByName(const plat::Variant& value);

    QString companysName_;
    QString companysURL_;
    QString companysGeneralEmail_;
    QString companysSupportEmail_;
    QString companysSalesEmail_;
    double companyOutOfdate_ = 0;
    int32_t companyDaysWhenOutOfDate_ = 365;
    plat::ui::PictureRef similarProgramBitmap_;
    // Starts as text 500; TheWarnCaption returns it for values without a case of their own.
    QString customWarnCaption_;
    QString similarProgramWebAddress_;
    QString similarProgramToolTip_;

    QString updateInfoFolder_;
};

} // namespace Fennick
