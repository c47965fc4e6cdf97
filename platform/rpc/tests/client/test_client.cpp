// A client program for the tests: creates the class named on its command line, prints the process
// id of the server that serves it, and then waits until it is killed.
#include <plat/com/com.h>
#include <plat/rpc/client.h>

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) return 1;
    plat::rpc::enableLocalServers();
    try {
        plat::ObjectRef obj = plat::com::createObject(QString::fromLocal8Bit(argv[1]));
        std::vector<plat::Variant> none;
        std::printf("%d\n", obj->invoke(QStringLiteral("ProcessId"), plat::CallKind::Method, none).toLong());
        std::fflush(stdout);
        return app.exec(); // holds the object until the end
    } catch (const plat::AutoError& e) {
        std::fprintf(stderr, "error %d %s\n", e.number(), qPrintable(e.description()));
        return 2;
    }
}
