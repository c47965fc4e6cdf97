#include "swapnel.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return swapnel::run(QApplication::arguments().mid(1));
}
