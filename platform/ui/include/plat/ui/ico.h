#pragma once
// Icon files (.ico) holding several images, written as 32-bit images with their transparency
// and an AND mask, as the system writes them.
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <plat/ui/export.h>

namespace plat::ui {

// The file's bytes; images larger than 256 pixels are refused (empty result), as is an empty list.
PLAT_UI_EXPORT QByteArray icoBytes(const QList<QImage>& images);
// Writes (replacing) an icon file; false when it could not be written or the images are refused.
PLAT_UI_EXPORT bool writeIcoFile(const QString& path, const QList<QImage>& images);

} // namespace plat::ui
