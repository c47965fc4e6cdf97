#pragma once
// The main program's pictures, from its resources.
#include <plat/ui/picture_ref.h>

#include <QIcon>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QString>
#include <utility>
#include <vector>

namespace art {

// The program's icon (resource 101).
QIcon programIcon();
// Every image of an icon group by its number; empty when the program has no such icon.
QList<QImage> iconGroup(int number);
// The icon that the splash screen and the about box show (resource 102), as a picture.
plat::ui::PictureRef splashIconPicture();
// The toolbar images, each under the key of its button.
std::vector<std::pair<QString, QImage>> toolbarImages();
// The 16 x 16 signs of the hover frame (dotted magenta) and the selection frame (solid red).
QPixmap hoverPanelIcon();
QPixmap selectionPanelIcon();
// The design pictures of the drag cursor's two mask surfaces (32 x 32, transparent but for the
// arrow mark at the top right).
QImage dragMaskAnd();
QImage dragMaskXor();

} // namespace art
