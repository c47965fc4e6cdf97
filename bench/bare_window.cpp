// The floor of a start: a bare Qt window that lists the installed font families in a combo box,
// as the character map's font list does, and nothing else.
#include <plat/ui/display.h>

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QMainWindow>

int main(int argc, char** argv) {
    // A window to time: without a display it says why and ends.
    if (!plat::ui::prepareDisplay(argc, argv, plat::ui::WithoutDisplay::End)) return 1;
    QApplication app(argc, argv);
    QMainWindow window;
    auto* fonts = new QComboBox(&window);
    fonts->addItems(QFontDatabase::families());
    window.setCentralWidget(fonts);
    window.resize(647, 281);
    window.show();
    return QApplication::exec();
}
