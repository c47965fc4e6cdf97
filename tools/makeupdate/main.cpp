// makeupdate: writes a sample of the maker's web server for the update check to find.
//
//   makeupdate FOLDER SERVER [--newer | --current | --core]
//
// SERVER is the address the tree will be served at (http://127.0.0.1:PORT). --newer (the
// default) offers the next Ormlet version, --current the running one, --core newer core
// components. Exit code 1 for a malformed command line, 2 when the tree cannot be written.
#include "sample_tree.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    makeupdate::Offer offer = makeupdate::Offer::Newer;
    if (args.size() == 3) {
        const QString option = args.takeLast();
        if (option == u"--newer")
            offer = makeupdate::Offer::Newer;
        else if (option == u"--current")
            offer = makeupdate::Offer::Current;
        else if (option == u"--core")
            offer = makeupdate::Offer::Core;
        else
            args << option;
    }
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: makeupdate FOLDER SERVER [--newer | --current | --core]\n";
        return 1;
    }
    const QString error = makeupdate::writeSampleTree(
        args[0], args[1], offer, {ORMLET_VERSION_MAJOR, ORMLET_VERSION_MINOR, ORMLET_VERSION_REVISION});
    if (!error.isEmpty()) {
        QTextStream(stderr) << "makeupdate: " << error << "\n";
        return 2;
    }
    return 0;
}
