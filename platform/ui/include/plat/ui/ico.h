#pragma once
// Icon files (.ico) holding several images, written as 32-bit images with their transparency
// and an AND mask, as the system writes them.
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

namespace plat::ui {

// The file's bytes; images larger than 256 pixels are refused (empty result), as is an empty list.
QByteArray icoBytes(const QList<QImage>& images);
// Writes (replacing) an icon file; false when it could not be written or the images are refused.
bool writeIcoFile(const QString& path, const QList<QImage>& images);

} // namespace plat::ui
