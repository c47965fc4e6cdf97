#pragma once
// Test-side update files that the maker does not write: company-information files as the
// update check writes them, and plain file writes that fail the calling test.
#include <updateinfo/fixed_texts.h>
#include <updateinfo/maker.h>

#include <QByteArray>
#include <QString>

namespace updateinfo::testgen {

// A company-information file as the update check writes it for that update information;
// a passText other than the fixed one makes a file that Company must refuse.
QByteArray makeCompanyInfoFile(const maker::UpdateInfoSpec& spec, double checkDate,
                               const QString& passText = companyInfoPassText());

// Writes bytes to a file, replacing it; fails the calling test when it cannot.
void writeFile(const QString& path, const QByteArray& bytes);

} // namespace updateinfo::testgen
